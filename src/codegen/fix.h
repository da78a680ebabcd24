// Fixup records: the jump table of the body being compiled and the absolute table of the
// whole compilation, the chains that stand for destinations not compiled yet, threading
// of jumps that land on jumps, goto labels, and the passes that patch the image: each
// body's jumps (shortened and compacted) and, at the end, every absolute code offset.
#pragma once
#include <cstdint>

inline constexpr int32_t FIX_ABSOLUTE = 148;     // kind of an absolute reference or an anchor
inline constexpr int32_t FIX_NO_ORIGIN = -1;     // origin of a label anchor (patches nothing)
inline constexpr int32_t FIX_NEW_CHAIN = -1;     // target of fix_add/code_jump: start a chain
inline constexpr int32_t FIX_CHAIN_START = -3;   // next_chain of an empty table; first is -4
inline constexpr int32_t FIX_GROWTH = 64;        // records added when a table is full
inline constexpr int32_t FIX_PLACEHOLDER = 2;    // operand of a jump until its body is resolved
inline constexpr int32_t FIX_JUMP_RANGE = 32767; // farthest 16-bit displacement
inline constexpr int32_t FIX_SHORT_MIN = -128;   // displacements that fit a short jump
inline constexpr int32_t FIX_SHORT_MAX = 127;

// One recorded place: a jump operand, an absolute code-offset operand, or an anchor.
struct FixRecord {
    int32_t active;   // 1 while the record takes part in resolution
    int32_t kind;     // JMP, JT, JF (short forms after shortening) or FIX_ABSOLUTE
    int32_t origin;   // offset of the operand to patch; FIX_NO_ORIGIN for an anchor
    int32_t dest;     // destination offset, or a chain (negative) while not compiled
    int32_t file, line, column;  // the token current when the record was made
};

struct FixTable {
    FixRecord* items;     // count records in use, capacity allocated
    int32_t count;
    int32_t capacity;     // grows by FIX_GROWTH
    int32_t next_chain;   // the last chain handed out; FIX_CHAIN_START when emptied
};

enum FixTableId : int32_t {
    FIX_JUMPS = 0,      // jumps and anchors of the current body
    FIX_ABSOLUTES = 1,  // absolute code offsets (and jumps emitted at top level)
};

struct FixState {
    FixTable tables[2];  // by FixTableId
    bool keep_value;     // jumps keep the accumulator exact: no folding, no threading
    int32_t* shortened;  // shortening: the operand offsets of the jumps shortened so far
    int32_t shortened_capacity;
};
extern FixState fix_state;

// Empties both tables (the absolute one for the compilation, the jump one too).
void fix_init();
// Empties the jump table: a new body begins.
void fix_start_body();
// The table a jump emitted now goes into: absolute at top level, else the jump table.
FixTableId fix_context_table();
// Sets keep_value and returns its previous value, for the caller to restore.
bool fix_set_keep_value(bool on);

// Appends a record made at the current token; target FIX_NEW_CHAIN becomes a new chain of
// that table. Returns the record's dest.
int32_t fix_add(FixTableId table, int32_t target, int32_t origin, int32_t kind);
// Every active record of the table waiting on chain now goes to position.
void fix_resolve(FixTableId table, int32_t position, int32_t chain);
// A block (procedure, menu, key definition, ...) declared at code_pos: the absolute
// references on its chain go there, except in a key or menu body, which resolves its own.
void fix_resolve_definition(int32_t chain);
// Records an absolute code-offset operand at origin: fix_add(absolute, target, origin, 148).
int32_t fix_absolute(int32_t target, int32_t origin);
// Records an anchor that only travels with the code; returns position.
int32_t fix_anchor(int32_t position, int32_t kind);
// True if an active record of the jump table lands on position.
bool fix_targets(int32_t position);
// Moves every active origin and dest above `after` by delta (code moved by delta bytes).
void fix_shift(FixTableId table, int32_t delta, int32_t after);
// Takes every active absolute record with low < origin < high out of resolution.
void fix_deactivate(int32_t low, int32_t high);
// Removes the last record of the context's table ("Fixup error" when it is empty).
void fix_drop_last();
// Takes every record that originates at or after offset out of resolution, and the
// anchors placed there: the code they belong to is being discarded.
void fix_discard_from(int32_t offset);
// Points the jumps that land where a jump just began (here) past it or where it goes.
void fix_thread(int32_t here, int32_t dest, int32_t opcode);
// The highest position an active jump-table record lands on, or -1.
int32_t fix_highest_target();

// Patches the body that starts at start: range checks, shortening, compaction. Nothing
// after an error.
void fix_resolve_body(int32_t start);
// Writes every absolute reference once the last declaration is compiled. Nothing after
// an error.
void fix_resolve_absolute();

// ---- Labels ----
// A label definition "name:" at the given position of its name.
void define_label(const char* name, int32_t column, int32_t line, int32_t file);
// The jump of a goto to the label of that name: to its position, or into its chain
// (declaring the label as referenced when it is new).
void fix_goto_label(const char* name, int32_t opcode);
// The goto statement's label: the current token names it and is read.
void compile_goto(int32_t opcode);
