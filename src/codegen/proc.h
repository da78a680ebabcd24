// Procedures: headers with their parameter lists and parameter descriptor lists, the
// frame, the prologue and epilogue around every body of code (ENTERARGS/ENTER, the final
// RET, the ENTER patch or removal), `return` and `halt`. Declarations call compile_proc;
// key assignments, command maps and menus use body_start, body_end and patch_enter.
#pragma once

#include <cstdint>

struct Symbol;

inline constexpr int32_t PROC_PARAM_BASE = 12;     // frame offset of the last parameter;
                                                   // 0..11 hold the editor's call linkage
inline constexpr int32_t PROC_SLOT_BYTES = 4;      // one parameter slot
inline constexpr int32_t PROC_ENTERARGS_LENGTH = 3;  // ENTERARGS and its 16-bit operand
inline constexpr int32_t PROC_ENTER_LENGTH = 3;      // ENTER and its 16-bit operand
inline constexpr int32_t PROC_NO_BODY = -1;        // body_token before the first body

// A parameter as its header was read, before its frame offset is known.
struct ProcParam {
    Symbol* sym;
    int32_t type;           // the type word of the descriptor list
    int32_t mode;           // the passing mode
};

// The state of the body being compiled (one at a time) and of the latest finished one.
struct ProcState {
    int32_t body_start;     // code offset of the body's first byte (its prologue)
    int32_t body_length;    // bytes of the latest finished body
    int32_t param_bytes;    // ENTERARGS operand of the body; 0 when it has none
    int32_t frame_size;     // local data + temp_max of the latest finished body
    Symbol* current;        // the procedure whose body is compiled, or null
    int32_t body_token = PROC_NO_BODY;  // token code current when the latest body began
    int32_t proc_count;     // procedure bodies compiled in this compilation
    int32_t debug_number = 1;  // -v: the number the next procedure header gets
    int32_t** lists;        // every parameter descriptor list allocated (freed by proc_init)
    int32_t list_count;
    int32_t list_capacity;
    ProcParam* header;      // the parameters of the header being read
    int32_t header_count;
    int32_t header_capacity;
};
extern ProcState proc_state;

// Resets the record and releases the descriptor lists of an earlier compilation.
void proc_init();

// `proc` at the current token, with result type 0, 18 or 40: the header and, unless a
// forward declaration or a binary/dll block is compiled, the body. Returns the symbol.
Symbol* compile_proc(int32_t result_type);
// "(" parameters ")": declares the parameters in the local scope and sets the procedure's
// descriptor list (`params`) and parameter bytes (`size`); returns the parameter bytes.
int32_t compile_params(Symbol* proc);

// Prologue: a new body begins at code_pos (fixups, temporaries and local data reset);
// emits ENTERARGS with param_bytes when not 0, and ENTER 0.
void body_start(int32_t param_bytes);
// Epilogue: the `end` of a procedure (context 3: name check and "Return value expected"),
// the final RET, the end of the local scope, the body's jump resolution and patch_enter.
void body_end(int32_t result_type, const char* name);
// Writes the frame size into ENTER (prefix_length: 3 after ENTERARGS, else 0), or removes
// an ENTER of size 0 and moves the code and absolute references after it down.
void patch_enter(int32_t prefix_length);

// True once a body of code was begun in this compilation (the publics need "++main++").
bool proc_body_begun();

// The statements `return(...)` and `halt`, at their keyword.
void compile_return();
void compile_halt();
