// Statements and control flow: the statement list of every body (procedures, key
// assignments, menus, command maps), assignments with their part stores, conditions, and
// the loop state that break and continue refer to. Procedures, key assignments and menus
// call compile_statements; expressions and local initializers call compile_assignment.
#pragma once

#include <cstdint>

struct Symbol;

inline constexpr int32_t STMT_NO_LOOP = 0;   // continue_target and break_chain between loops

// The loop state: saved on entry to each loop and restored on exit, so loops nest.
struct StmtState {
    int32_t continue_target;  // code offset `continue` jumps to; STMT_NO_LOOP outside loops
    int32_t break_chain;      // fixup chain `break` joins; STMT_NO_LOOP outside loops
    bool flow_left;           // set by break, goto, halt, return: `loop` warns without it
};
extern StmtState stmt_state;

// Resets the loop state (no loop open, no flow left).
void stmt_init();

// Compiles statements until a stop token of the current compilation context; returns at
// it without reading it.
void compile_statements();
// A numeric expression used as a condition; one that ended with an assignment (possible in
// .si sources) is "Comparison required in expression".
void compile_condition();
// The assignment to `target` from its (optional) subscript on: "=" and the value, stored
// by the target's type. The target's name has been read. Used by statements, by local
// initializers (without subscript) and by expressions in .si sources.
void compile_assignment(Symbol* target, bool allow_subscript);

// `return` and `halt` leave the flow of a body: a `loop` around them needs no warning.
void stmt_set_flow_left();
