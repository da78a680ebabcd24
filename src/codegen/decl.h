// Top-level declarations: the loop that reads a source declaration by declaration and hands
// each to the module that compiles it, and the declarations that create storage and names
// (integers, strings, .si integer arrays, register records, constant lists), the forward,
// public and protected prefixes and the binary and dll blocks. Procedure bodies use the
// same routines for their locals through declare_locals. The driver calls compile_top_level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Symbol;

// A procedure frame's local data may not pass this (16-bit signed frame offsets).
inline constexpr int32_t DECL_LOCAL_DATA_MAX = 32767;
inline constexpr int32_t DECL_STRING_CAPACITY_MAX = 255;  // longest string variable
inline constexpr int32_t DECL_INITIALIZER_MAX = 1024;     // longest string initializer kept
inline constexpr int32_t DECL_BINARY_ALIGN = 16;          // a binary block starts on a multiple
inline constexpr uint8_t DECL_BINARY_FILL = 0x90;         // bytes that pad up to a binary block
inline constexpr int32_t DECL_DLL_NAME_MAX = 254;         // library and entry names kept
inline constexpr uint8_t DECL_DLL_PLAIN = 128;            // dll header: library name as written
inline constexpr uint8_t DECL_DLL_ANGLED = 192;           // dll header: name was in "<...>"
inline constexpr uint8_t DECL_DLL_C_ORDER = 32;           // slot byte of a routine without pascal
inline constexpr int32_t DECL_DLL_SLOT_SIZE = 5;          // one byte, then the entry name offset

// A .si integer array: an integer reached through its address, with an element count.
inline constexpr int32_t DECL_ARRAY_TYPE = 0xE12;

// One routine of the dll block being compiled, until its slot is completed.
struct DllRoutine {
    Symbol* sym;        // the routine (its address is the slot)
    int32_t slot;       // code offset of its 5-byte slot
    std::string entry;  // the entry name: the text after ":" or the routine's own name
};

struct DeclState {
    bool binary_mode;    // inside a binary or dll block: new symbols are referenced,
                         // procedure headers compile without body
    int32_t local_size;  // bytes of local data of the body being compiled (frame below 0)
    std::vector<DllRoutine> dll_routines;  // routines of the dll block being compiled
    std::string dll_library;               // its library name, angle brackets removed
    std::vector<uint8_t> file_bytes;       // a binary block's file while it is read
};
extern DeclState decl_state;

// The top-level loop hands menus, command maps, key definitions, help and data definitions,
// configuration sections and key assignments to the sections layer above the code
// generator, through these, which the driver fills at start-up. Each is called at its
// first token and returns after its last.
struct DeclHooks {
    void (*menu_section)();             // `menu`, `menubar`
    void (*cmdmap_section)();           // `cmdmap`
    void (*keydef_section)();           // `keydef`
    void (*textdef_section)(int32_t kind);  // `helpdef` (kind 8), `datadef` (kind 9)
    void (*cfg_section)();              // `config`
    void (*keys_assignment)();          // a key literal at the start of a line
};
extern DeclHooks decl_hooks;

// Resets the module record.
void decl_init();

// The top-level loop: reads the whole main source, declaration by declaration.
void compile_top_level();

// `integer` / `string` declaration lists at the current keyword; with allow_proc,
// `integer proc` and `string proc` compile a procedure. Return the last symbol declared.
Symbol* declare_integers(bool allow_proc);
Symbol* declare_strings(bool allow_proc);
// `constant` NAME [= value] {, NAME [= value]} at the current keyword.
void declare_constants();
// The "#define" form: the current token is the name, the value follows without "=" (a
// one-character string literal or a constant expression). Returns the constant.
Symbol* declare_constant_definition();
// `register` NAME at the current keyword: a record of ten 4-byte members.
void declare_register();
// The declarations at the head of a procedure body: integer, string, constant, register
// and directives, until the first other token.
void declare_locals();

// Starts the local data of a new body (procedure, key assignment, command map, menu).
void declare_start_locals();
// Reserves bytes of local data and returns the new local's frame offset (the negated
// size after the addition); past DECL_LOCAL_DATA_MAX an internal error ends the run.
int32_t declare_local_data(int32_t bytes);

// `proc`, `integer proc` or `string proc` at the current token: the header (and the body,
// unless forward or binary mode) through compile_proc. Returns the procedure.
Symbol* compile_proc_head();

// The prefixes and blocks at their keyword.
void compile_forward();
void compile_public();
void compile_protected();
void compile_binary();
void compile_dll();
