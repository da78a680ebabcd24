// The symbol table: the global scope, the local scope of the body being compiled and the
// member scopes of register records; the declaration and lookup operations the parsers use,
// the usage findings at the end of each body and of the compilation, the publics area and
// the entry points that the compiled macro file carries.
#pragma once

#include <cstdint>

struct KeyNode;  // a node of a key table (key-table module)

// ---- Kind codes (shared with the map file's kind labels) ----
enum SymKind : int32_t {
    KIND_UNKNOWN = 0,
    KIND_LABEL = 1,     // goto labels, local scope
    KIND_PROC = 2,      // procedures, also Main, WhenLoaded, WhenPurged
    KIND_BINARY = 3,    // map-file label only
    KIND_PUBLICS = 4,   // map-file summary only
    KIND_KEYDEF = 5,
    KIND_CMDMAP = 6,
    KIND_MENU = 7,      // menu, menubar, also MainMenu
    KIND_HELPDEF = 8,
    KIND_DATADEF = 9,
    KIND_VARIABLE = 10, // variables, parameters, named constants, register records, members
};

// ---- Type words ----
inline constexpr int32_t TYPE_NONE = 0;
inline constexpr int32_t TYPE_BOOLEAN = 17;      // False/Off/On/True; integer class
inline constexpr int32_t TYPE_INTEGER = 18;
inline constexpr int32_t TYPE_STRING = 40;
inline constexpr int32_t TYPE_CLASS_MASK = 0x30; // the variable checks compare only these bits
inline constexpr int32_t TYPE_CLASS_INTEGER = 0x10;
inline constexpr int32_t TYPE_CLASS_STRING = 0x20;
inline constexpr int32_t TYPE_REGISTER = 256;    // register record (exactly this value)
inline constexpr int32_t TYPE_ARRAY = 0x200;     // .si integer array, element count in `count`
inline constexpr int32_t TYPE_FRAME_PARAM = 0x400;  // parameter reached through the frame
inline constexpr int32_t TYPE_BY_REFERENCE = 0x800; // `var` parameter
inline constexpr int32_t TYPE_PARAM_KEYDEF = 0x3400;  // .si-only parameter kinds
inline constexpr int32_t TYPE_PARAM_CMDMAP = 0x4400;
inline constexpr int32_t TYPE_PARAM_DATADEF = 0x6400;
inline constexpr int32_t TYPE_PARAM_HELPDEF = 0x7400;

// ---- Flag bits ----
inline constexpr uint32_t SYM_CONSTANT = 0x001;    // named constant; no findings, not assignable
inline constexpr uint32_t SYM_REFERENCED = 0x002;  // the name was used
inline constexpr uint32_t SYM_INITIALIZED = 0x008; // the storage holds a value
inline constexpr uint32_t SYM_DEFINED = 0x010;     // assigned, or body compiled
inline constexpr uint32_t SYM_PROTECTED = 0x020;
inline constexpr uint32_t SYM_PUBLIC = 0x040;      // created by a `public` declaration
inline constexpr uint32_t SYM_EXTERNAL = 0x080;    // a binary or dll routine
inline constexpr uint32_t SYM_C_ORDER = 0x100;     // a procedure not marked pascal

// ---- Creation flags of sym_insert ----
inline constexpr int SYM_CREATE_GLOBAL = 1;        // storage in the global data
inline constexpr int SYM_CREATE_EXISTING_OK = 2;   // an existing symbol is no duplicate

inline constexpr int32_t SYM_NO_ADDRESS = -1;      // not yet defined (heads the reference chain)
inline constexpr int32_t SYM_NO_POSITION = -1;     // file, line and column of -d constants
inline constexpr int SYM_NAME_MAX = 64;            // the longest identifier the lexer delivers
inline constexpr int SYM_QUALIFIED_MAX = 2 * 80 + 2; // record name, ".", member name, NUL
inline constexpr int SYM_PUBLICS_SIZE = 8000;      // bytes of the publics area
inline constexpr int SYM_KEY_DATA_SIZE = 8192;     // bytes of the key data area
inline constexpr int REGISTER_RECORD_SIZE = 40;    // `size` of a register record

struct Scope;

// One named thing of the source. Created zero-filled by sym_insert only; the declaring
// module fills kind, type, flags, address, size and the value fields.
struct Symbol {
    Symbol* next;          // next symbol of the same scope in declaration order
    int8_t kind;           // SymKind
    int8_t is_global;      // 1: storage in the global data; 0: in a procedure frame
    uint16_t name_length;  // characters of the name (a name is at most a token's text)
    int32_t type;          // type word; procedure: result type; menu: 18
    uint32_t name_hash;    // fold_hash of the name, which the scope's table is placed by
    uint32_t flags;        // SYM_* bits
    int32_t file_record;   // 1-based debugger file-list index of the declaring file
    int32_t debug_index;   // -v: procedure number (procedures) or declaring procedure (variables)
    int32_t code_end;      // procedures, -v: offset of the last byte of the body
    int32_t address;       // code offset / storage offset / frame offset; -1 = chain head
    int32_t size;          // string max length, 40 for registers, text length, param bytes
    int32_t count;         // .si integer arrays: element count (-1 for open [])
    int32_t value;         // integer constants: the value
    int32_t decl_file;     // declaring token's file index
    int32_t decl_line;
    int32_t decl_column;
    char* text;            // string constants: the text, `size` bytes and a NUL, from
                           // mem_allocate(size + 1); released with the symbol
    Scope* members;        // register record: its member scope
    KeyNode* key_table;    // key definition: root of its key table
    const int32_t* params; // procedure: parameter descriptor list {n,0},{type,mode}...
                           // (owned by the procedure compiler)
    Symbol* parent;        // register members: the record; otherwise null
    const char* name;      // the name as written, stored right after the record (so that a
                           // lookup that reaches the record finds the name beside it)
};

// One slot of a scope's table: the symbol's address in the low 48 bits (all a user-space
// address on Linux takes) and the top 16 bits of its name's hash above them, so that a
// probe reads no symbol whose hash differs there. 0: the slot is free.
using SymSlot = uint64_t;

// The symbols of one scope in declaration order, and a table of them by the hash of the
// case-folded name (open addressing, linear probing), made with the first symbol.
struct Scope {
    Symbol* first;         // first symbol in declaration order
    Symbol* last;          // last symbol in declaration order
    SymSlot* slots;        // the table (a power of two slots), nullptr while the scope is empty
    uint32_t capacity;     // slots in the table
    uint32_t count;        // symbols in the scope
};

// A growing list of symbols, in the order they were added.
struct SymList {
    Symbol** items;
    int32_t count;
    int32_t capacity;
};

// Records carved from large blocks: the newest block, whose head links the one before.
struct SymArena {
    char* block;
    long used, size;
};

// The addresses of the four predefined entry points (-1 when never defined).
struct SymEntryPoints {
    int32_t main;
    int32_t when_loaded;
    int32_t when_purged;
    int32_t main_menu;
};

struct SymInsert {
    Symbol* sym;
    bool existed;
};

enum SymEntry { ENTRY_MAIN, ENTRY_WHEN_LOADED, ENTRY_WHEN_PURGED, ENTRY_MAIN_MENU, ENTRY_COUNT };

struct SymState {
    Scope global;                  // top-level names, predefined names, blocks
    Scope local;                   // parameters, locals, labels of the current body
    bool reference_marking;        // lookups set SYM_REFERENCED (on by default)
    bool forward_declaration;      // a `forward` declaration is being compiled
    bool public_declaration;       // a `public` declaration is being compiled
    Symbol* entry[ENTRY_COUNT];    // Main, WhenLoaded, WhenPurged, MainMenu
    Symbol* ui_macro;              // the predefined _UI_MACRO_
    uint8_t publics[SYM_PUBLICS_SIZE]; // header (bytes used, entry count) then entries
    int32_t publics_used;          // bytes of the publics area in use, header included
    int32_t publics_count;         // entries stored
    uint8_t key_data[SYM_KEY_DATA_SIZE]; // serialized key tables (count word, tables)
    int32_t key_data_length;       // bytes of the key data area in use (0 before the first table)
    int32_t prompt_keys;           // key-data offset of the PromptKeys table, -1 when none
    char qualified[SYM_QUALIFIED_MAX]; // the buffer sym_qualified_name returns
    SymList publics_declared;      // global symbols created by a public declaration
    SymList keydefs_declared;      // global symbols created as key definitions, in order
    // The records of global symbols, which live until sym_init, and of the local scope,
    // whose block is used again by the next body.
    SymArena global_records;
    SymArena local_records;
};
extern SymState sym_state;

// The symbol table sits below the code generator and the writers of the map file and the
// debugger information; it reaches them through these, which the driver fills at start-up.
struct SymHooks {
    // A block is defined at the current code position: the references waiting on its
    // chain (an address below -1) go there, unless the code generator resolves them later.
    void (*resolve_definition)(int32_t chain);
    int32_t (*debug_procedure)();   // the procedure the ending local scope belongs to
    void (*debug_variable)(const Symbol* sym, int32_t procedure);  // a variable's record (-v)
    void (*debug_close_variables)();          // after the globals' records
    void (*map_set_total)(int32_t kind, int32_t bytes);  // the publics area's size
};
extern SymHooks sym_hooks;

// Resets the whole module: both scopes empty (the symbols of an earlier compilation are
// released), marking on, publics area empty.
void sym_init();
// Enters the 14 predefined constants and the 4 entry points into the global scope.
void sym_init_predefined();
// Sets the value of the predefined _UI_MACRO_ (1 for interface compilations).
void sym_set_ui_macro(int32_t value);

// Case-insensitive name order: <0, 0, >0.
int sym_compare_names(const char* a, const char* b);
// The hash of a name folded to upper case (fold_hash): names that compare equal hash alike.
uint32_t sym_hash_name(const char* name);

// The only creator of symbols; reports reserved names and (unless EXISTING_OK) duplicates.
SymInsert sym_insert(Scope* scope, const char* name, int creation_flags, int file, int line,
                     int column);
// Enters a member into a register record's member scope (created on first use).
Symbol* sym_insert_member(Symbol* record, const char* name, int file, int line, int column);
// Declares the current token's name globally (true) or locally; does not advance.
Symbol* sym_declare(bool global);
// Declares or completes a global block (proc, menu, keydef, ...) named by the current token;
// advances to the next token.
SymInsert sym_declare_block(int32_t type, int32_t kind);

// Makes a global symbol public (a new block of a public declaration): it is listed in the
// publics area.
void sym_mark_public(Symbol* sym);

// Lookups: local scope, then global scope; mark SYM_REFERENCED while marking is on.
Symbol* sym_find(const char* name);
Symbol* sym_find_in(const Scope* scope, const char* name);
Symbol* sym_find_current(bool member_access);
Symbol* sym_find_variable();
Symbol* sym_find_assignable();
// The same for a symbol already found for the current token by sym_find (or nullptr):
// what sym_find_current, sym_find_variable and sym_find_assignable would give, without a
// second lookup of the name.
Symbol* sym_current_of(Symbol* found, bool member_access);
Symbol* sym_variable_of(Symbol* found);
Symbol* sym_assignable_of(Symbol* found);
Symbol* sym_match_variable(int32_t type_class);
Symbol* sym_expect_string_variable();
Symbol* sym_expect_integer_variable();
// The symbol the current token names (nullptr when none); "'<what>' type expected" when
// there is none or it is of another kind. Does not advance.
Symbol* sym_expect_typed(const char* what, int kind);
int32_t sym_check_range(int32_t default_value, int32_t high, int32_t low, int32_t value);

// Switches the declaring and statement modules set around their work.
void sym_set_reference_marking(bool on);
void sym_set_forward_declaration(bool on);
void sym_set_public_declaration(bool on);

// "record.member" for members, else the name; the buffer is reused by the next call.
const char* sym_qualified_name(const Symbol* sym);

// End of a body (false) or of the compilation (true): usage findings, then the local scope
// is released and emptied; after the global walk the publics header is set.
void sym_end_scope(bool global);
// Fills the publics area. main_entry: code was begun (a body, a top-level key assignment, or
// a last instruction is recorded), so "++main++" comes first.
void sym_build_publics(bool main_entry);
SymEntryPoints sym_entry_points();
