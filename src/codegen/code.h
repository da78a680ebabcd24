// The code buffer: the one byte image that holds the code and the global data of a
// compilation, every emit operation, the literal and variable-access forms, the look-back
// peepholes and the compilation context. Only code_ functions write the image; jumps are
// emitted here through code_jump and recorded by the fixup tables (fix.h).
#pragma once
#include <cstdint>

#include "tables/opcodes.h"

struct Symbol;

// Offsets are 16-bit in the image and the editor reserves the top 32 bytes; a compilation
// that needs more stops with "Macro too long".
inline constexpr int32_t CODE_CAPACITY = 65504;      // 0xFFE0
inline constexpr int32_t CODE_MIN_CAPACITY = 16;     // halving to this size is "Out of Memory"
inline constexpr int32_t CODE_NO_OP = -1;            // code_last_op / code_last: none to look at
inline constexpr int32_t CODE_NO_COMMAND = -1;       // code_command: emit nothing
inline constexpr int32_t CODE_MAX_OPERAND = 65535;   // code_uword: above is "Macro too long"

// What kind of body is being compiled. Contexts 3 to 6 produce code; 0 to 2 only data.
enum CodeContext : int32_t {
    CTX_TOP_LEVEL = 0,  // global declarations
    CTX_TEXT_DEF = 1,   // body of a data or help definition
    CTX_CONFIG = 2,     // configuration section
    CTX_PROC = 3,       // procedure body
    CTX_KEY = 4,        // key assignment or key definition
    CTX_MENU = 5,       // menu
    CTX_CMDMAP = 6,     // command map
};

struct CodeState {
    uint8_t* code_buf;     // the image, code_cap bytes; every byte at and after code_pos is 0
    int32_t code_cap;      // capacity in bytes: CODE_CAPACITY unless memory was short
    int32_t code_pos;      // bytes in use: the offset of the next byte emitted
    int32_t code_last_op;  // offset of the last instruction started by code_op, or CODE_NO_OP
    int32_t label_mark;    // highest offset a jump or label may land on (see code_last)
    int32_t explicit_mark; // highest offset given out by code_label (part of label_mark)
    int32_t context;       // the CodeContext being compiled
};
extern CodeState code_state;

// The map file and the macro debugger information are written by the output layer, above
// the code generator and the sections. They learn of every statement line, body, binary
// block and declared variable through these, which the driver fills at start-up.
struct CodeHooks {
    void (*debug_line)(int32_t offset, int32_t line);   // a statement's code begins at offset
    void (*debug_shift_lines)(int32_t delta, int32_t position);  // code after position moved
    void (*debug_discard_lines)(int32_t offset);        // code after offset was given back
    void (*debug_count_variable)();                    // a variable declared (-v)
    void (*debug_count_parameters)(int32_t count);      // a procedure's parameters (-v)
    int32_t (*debug_procedure)();                       // the number of the current body
    void (*map_header)();                               // after the first token
    void (*map_line)(int32_t frame_size, int32_t size, const char* name, int32_t kind);
    void (*map_add)(int32_t kind, int32_t bytes);       // bytes of a kind without a line
};
extern CodeHooks code_hooks;

// Allocates the buffer (once per process; later calls keep it), halving the capacity while
// memory is short, and resets the whole record: position 0, no last op, context 0.
void code_init();

// True in the contexts whose bodies are executable code (3 to 6).
bool code_is_code_context();
// The top-level loop and the declaring sections name what they compile.
void code_set_context(CodeContext context);

// ---- Primitive emits: each stores nothing and reports "Macro too long" when it would
// pass code_cap ----
void code_byte(int32_t value);                 // the low 8 bits
void code_word(int32_t value);                 // the low 16 bits
void code_uword(int32_t value);                // code_word; above 65535 also "Macro too long"
void code_dword(int32_t value);                // 32 bits
void code_bytes(int32_t count, const void* data);   // nothing when data is null
void code_fill(int32_t count, uint8_t value);  // count copies of one byte (zeros, padding)
// True when count more bytes fit; otherwise reports "Macro too long" and returns false.
bool code_room(int32_t count);

// Starts an instruction that a peephole may later inspect or remove.
void code_op(int32_t opcode);
// The opcode of the last instruction for a look-back peephole, or CODE_NO_OP when there
// is none or when a jump or label may land after its first byte (removing or merging it
// would change what the jump reaches).
int32_t code_last();
// The opcode of the last instruction even when a jump lands after it: only for code that
// repairs those jumps itself (the LNOT folding of code_jump, the final RET of a body).
int32_t code_last_emitted();
// Forgets the last instruction: where two paths join no peephole may look back.
void code_forget_last();
// Removes the last instruction and anything emitted after it.
void code_drop_last();
// Moves the emit position back to offset, undoing everything emitted after it: the bytes
// (zeroed), the fixup records that originate there, the debugger line entries. Never
// crosses a position a jump or label may land on (asserted).
void code_rewind(int32_t offset);
// Removes a finished body (its jumps resolved) from start to the end: bytes, fixup records,
// debugger lines. Nothing can land inside it any more, so its labels go with it.
void code_discard_body(int32_t start);
// Moves the emit position forward over bytes already placed by code_patch_* (open arrays).
void code_advance_to(int32_t offset);
// Marks the current position as a place jumps will land on and returns it.
int32_t code_label();

// ---- Rewriting placed bytes (fixups, frame size, element stores); offsets must lie
// inside the buffer, else "Macro too long" and nothing is written ----
void code_patch_byte(int32_t at, int32_t value);
void code_patch_word(int32_t at, int32_t value);
void code_patch_dword(int32_t at, int32_t value);
int32_t code_read_byte(int32_t at);            // 0..255
int32_t code_read_word(int32_t at);            // 0..65535
// Moves count bytes from `from` to `to` inside the image (compaction of shortened jumps).
void code_move_bytes(int32_t to, int32_t from, int32_t count);
// Removes count bytes at `at` (an empty ENTER): the rest moves down, code_pos drops.
void code_remove_bytes(int32_t at, int32_t count);
// Sets code_pos after an in-place compaction that left the image count bytes shorter.
void code_shrink_to(int32_t new_pos);

// ---- Instructions and literals ----
void code_command(int32_t code);               // built-in command or extended operation
void code_int_literal(int32_t value);          // LDZERO, LDONE, LDLITBYTE, LDLITINT, LDLITLONG
void code_str_literal(int32_t length, const char* text);  // LDLITSTR in code, bare in data
void code_push();                              // PUSH, or PUSHZERO/PUSHONE for a loaded 0/1
// An operand that turned out constant: its code (from start) is replaced by the literal.
// The caller releases a string constant's text afterwards.
void code_constant_again(int32_t start, int32_t value);
void code_constant_again(int32_t start, int32_t length, const char* text);

// ---- Variable access ----
void code_load_int_at(int32_t offset, bool global);   // LDGLBINT(B) / LDLOCINT(B)
void code_store_int_at(int32_t offset, bool global);  // STGLBINT(B) / STLOCINT(B)
void code_load_int(const Symbol& symbol);
void code_store_int(const Symbol& symbol);
void code_load_value(const Symbol& symbol);    // plus LDIND for a slot holding an address
void code_load_addr(const Symbol& symbol);     // LDGLBADDR / LDLOCADDR, 16-bit operand
void code_load_cap(const Symbol& symbol);      // capacity word of a var string parameter
void code_store_str(int32_t capacity, int32_t value_type);  // STCHR or STSTR, capacity
void code_store_str_ind(int32_t value_type);   // STCHRIND or STSTRIND
void code_cat_str(int32_t value_type);         // CATCHR or CATSTR, then 255
void code_store_substr(int32_t capacity);      // STSUBSTR, capacity
void code_store_substr_ind();                  // STSUBSTRIND
void code_substr(int32_t capacity);            // SUBSTR, capacity

// ---- Jumps ----
// JT <-> JF.
int32_t code_invert_jump(int32_t opcode);
// Emits a long jump (JMP, JT or JF) with a placeholder operand and records it in the fixup
// table of the context. target: a known code offset, a chain to join, or FIX_NEW_CHAIN.
// With fold, a conditional jump absorbs a directly preceding LNOT. Returns the chain or
// position recorded, for the owner of the destination to keep.
int32_t code_jump(bool fold, int32_t target, int32_t opcode);
