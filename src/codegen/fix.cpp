// Fixup records: the jump table of the current body and the absolute table of the
// program. code_jump and the declaring modules add to them; chains are resolved when
// their destination is compiled; body_end and the driver run the patching passes.
#include "codegen/fix.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "base/diag.h"
#include "base/mem.h"
#include "codegen/code.h"
#include "front/expect.h"
#include "front/lex.h"
#include "symbols/sym.h"

FixState fix_state;

// Chain identifiers count down from FIX_CHAIN_START; the last one before the counter would
// wrap to a non-negative value.
static constexpr int32_t FIX_LAST_CHAIN = INT32_MIN;

static FixTable& table_of(FixTableId id) { return fix_state.tables[id]; }

static void empty_table(FixTable& table) {
    table.count = 0;
    table.next_chain = FIX_CHAIN_START;
}

void fix_init() {
    for (FixTable& table : fix_state.tables) empty_table(table);
    fix_state.keep_value = false;
}

void fix_start_body() { empty_table(table_of(FIX_JUMPS)); }

FixTableId fix_context_table() {
    return code_state.context == CTX_TOP_LEVEL ? FIX_ABSOLUTES : FIX_JUMPS;
}

bool fix_set_keep_value(bool on) {
    bool old = fix_state.keep_value;
    fix_state.keep_value = on;
    return old;
}

static bool is_jump_kind(int32_t kind) { return kind >= OP_JMP && kind <= OP_JFS; }
static bool is_long_jump(int32_t kind) { return kind >= OP_JMP && kind <= OP_JF; }
static bool is_short_jump(int32_t kind) { return kind >= OP_JMPS && kind <= OP_JFS; }
static constexpr int32_t SHORT_FORM_STEP = OP_JMPS - OP_JMP;   // JMP+3 is JMPS, and so on

// Jumps and labels recorded in the jump table are places execution may reach: the code
// buffer keeps its look-back peepholes and rewinds away from them.
static void mark_target(FixTableId table, int32_t position) {
    if (table != FIX_JUMPS || position < 0) return;
    if (code_state.label_mark < position) code_state.label_mark = position;
}

// ---- Records and chains ----

static FixRecord& append_record(FixTable& table) {
    if (table.count == table.capacity) {
        int32_t grown = table.capacity + FIX_GROWTH;
        table.items = static_cast<FixRecord*>(mem_resize(long(grown) * long(sizeof(FixRecord)),
                                                         long(table.capacity) * long(sizeof(FixRecord)),
                                                         table.items));
        table.capacity = grown;
    }
    return table.items[table.count++];
}

static int32_t new_chain(FixTable& table) {
    if (table.next_chain == FIX_LAST_CHAIN) {
        diag_msg_at_token(MSG_FIXUP_TABLE_OVERFLOW);   // fatal: ends the run
        return table.next_chain;
    }
    return --table.next_chain;
}

int32_t fix_add(FixTableId id, int32_t target, int32_t origin, int32_t kind) {
    FixTable& table = table_of(id);
    int32_t dest = target == FIX_NEW_CHAIN ? new_chain(table) : target;
    FixRecord& rec = append_record(table);
    rec = {1, kind, origin, dest, cur_token.file, cur_token.line, cur_token.column};
    if (origin == FIX_NO_ORIGIN) mark_target(id, dest);
    return dest;
}

void fix_resolve(FixTableId id, int32_t position, int32_t chain) {
    FixTable& table = table_of(id);
    bool landed = false;
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (rec.active && rec.dest == chain) {
            rec.dest = position;
            landed = true;
        }
    }
    if (landed) mark_target(id, position);
}

void fix_resolve_definition(int32_t chain) {
    // Key and menu bodies resolve their own references once their records exist.
    if (code_state.context != CTX_KEY && code_state.context != CTX_MENU)
        fix_resolve(FIX_ABSOLUTES, code_state.code_pos, chain);
}

int32_t fix_absolute(int32_t target, int32_t origin) {
    return fix_add(FIX_ABSOLUTES, target, origin, FIX_ABSOLUTE);
}

int32_t fix_anchor(int32_t position, int32_t kind) {
    fix_add(FIX_JUMPS, position, FIX_NO_ORIGIN, kind);
    return position;
}

bool fix_targets(int32_t position) {
    const FixTable& table = table_of(FIX_JUMPS);
    for (int32_t i = 0; i < table.count; i++)
        if (table.items[i].active && table.items[i].dest == position) return true;
    return false;
}

// The debugger's line entries move with the code, as the jump table does.
static void shift_debug_lines(int32_t delta, int32_t after) {
    code_hooks.debug_shift_lines(delta, after);
}

static void shift_position(int32_t& position, int32_t delta, int32_t after) {
    if (position > after) position += delta;
}

void fix_shift(FixTableId id, int32_t delta, int32_t after) {
    FixTable& table = table_of(id);
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (!rec.active) continue;
        shift_position(rec.origin, delta, after);
        shift_position(rec.dest, delta, after);
    }
    if (id != FIX_JUMPS) return;
    shift_position(code_state.label_mark, delta, after);
    shift_position(code_state.explicit_mark, delta, after);
    shift_debug_lines(delta, after);
}

void fix_deactivate(int32_t low, int32_t high) {
    FixTable& table = table_of(FIX_ABSOLUTES);
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (rec.active && rec.origin > low && rec.origin < high) rec.active = 0;
    }
}

void fix_drop_last() {
    FixTable& table = table_of(fix_context_table());
    if (table.count == 0) {
        diag_report_internal(msg_text(MSG_FIXUP_ERROR));
        return;
    }
    table.count--;
}

// Records are appended in emission order, so those of the discarded code are at the end
// of each table; the walk back stops at the first live record placed before offset.
static void discard_table(FixTable& table, int32_t offset) {
    for (int32_t i = table.count - 1; i >= 0; i--) {
        FixRecord& rec = table.items[i];
        if (!rec.active) continue;
        if (rec.origin == FIX_NO_ORIGIN) {
            if (rec.dest > offset) rec.active = 0;   // an anchor placed in the discarded code
            continue;
        }
        if (rec.origin < offset) return;
        rec.active = 0;
    }
}

void fix_discard_from(int32_t offset) {
    for (FixTable& table : fix_state.tables) discard_table(table, offset);
}

// Step 5 of jump emission: a jump landing where this one begins now goes where this one
// goes (same condition, or this one is unconditional) or just past it (the opposite
// condition, which this jump would not take).
void fix_thread(int32_t here, int32_t dest, int32_t opcode) {
    FixTable& table = table_of(FIX_JUMPS);
    int32_t inverted = opcode == OP_JMP ? OP_JMP : code_invert_jump(opcode);
    bool past = false;
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (!rec.active || rec.dest != here) continue;
        if (rec.kind == opcode || opcode == OP_JMP) {
            rec.dest = dest;
        } else if (rec.kind == inverted) {
            rec.dest = code_state.code_pos;
            past = true;
        }
    }
    if (past) mark_target(FIX_JUMPS, code_state.code_pos);
}

int32_t fix_highest_target() {
    const FixTable& table = table_of(FIX_JUMPS);
    int32_t highest = -1;
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (rec.active && rec.dest > highest) highest = rec.dest;
    }
    return highest;
}

// ---- Resolution ----

static bool patches_code(const FixRecord& rec) {
    return rec.active && rec.origin != FIX_NO_ORIGIN;
}

// Every recorded jump must reach its destination with a 16-bit displacement.
static void check_ranges(const FixTable& table) {
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (!patches_code(rec) || !is_jump_kind(rec.kind)) continue;
        if (std::abs(int64_t(rec.dest) - int64_t(rec.origin)) > FIX_JUMP_RANGE)
            diag_msg_at(MSG_LOOP_RANGE_TOO_LARGE, rec.column, rec.line, rec.file);
    }
}

// Every record must have a compiled destination, and origins must ascend (compaction and
// shifting walk the image in table order). Such a fault stands at the token current at the
// check; only the range messages point at the jump's own position.
static void check_consistency(const FixTable& table) {
    int32_t prev = 0;
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        if (rec.dest < 0 || rec.origin < prev)
            diag_msg_at_token(MSG_UNDEFINED_FIXUP, rec.origin, rec.dest);
        prev = rec.origin;
    }
}

// Shortening: one pass in table order. Each jump whose displacement fits a signed byte
// loses its second operand byte, so everything recorded after its operand moves down by
// one; later distances are measured on the moved positions, earlier records are not
// revisited (moving code closer never makes a short jump long again). This form moves
// everything at each jump; shorten_jumps below gives the same result in one walk.
static void shorten_jumps_stepwise(FixTable& table) {
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        int32_t distance = rec.dest - rec.origin;
        if (distance < FIX_SHORT_MIN || distance > FIX_SHORT_MAX) continue;
        fix_shift(FIX_JUMPS, -1, rec.origin);
        fix_shift(FIX_ABSOLUTES, -1, rec.origin);
        if (is_long_jump(rec.kind)) {
            rec.kind += SHORT_FORM_STEP;
        } else if (!is_short_jump(rec.kind)) {
            diag_msg_at_token(MSG_INVALID_JUMP);
        }
    }
}

// Where the operands' origins ascend strictly (as the consistency check demands), a
// position p has moved down by the number of jumps shortened so far whose operands lie
// below it: each shortening moves exactly the positions above its operand, and every later
// operand lies above every earlier one. So the distances are measured through that count
// (a binary search in the ascending list of shortened operands), and every position is
// moved once at the end, with the debugger's lines moved at each jump as before.
static int32_t moved_position(int32_t position, const int32_t* shortened, int32_t count) {
    if (count == 0 || position <= shortened[0]) return position;   // below them all (or a chain)
    int32_t below = int32_t(std::lower_bound(shortened, shortened + count, position) - shortened);
    return position - below;
}

static bool origins_ascend(const FixTable& table) {
    int32_t prev = -1;
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        if (rec.origin <= prev) return false;
        prev = rec.origin;
    }
    return true;
}

static void move_table(FixTable& table, const int32_t* shortened, int32_t count) {
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (!rec.active) continue;
        rec.origin = moved_position(rec.origin, shortened, count);
        rec.dest = moved_position(rec.dest, shortened, count);
    }
}

static void shorten_jumps(FixTable& table) {
    if (!origins_ascend(table)) return shorten_jumps_stepwise(table);
    if (fix_state.shortened_capacity < table.count) {
        fix_state.shortened = static_cast<int32_t*>(
            mem_resize(long(table.count) * long(sizeof(int32_t)),
                       long(fix_state.shortened_capacity) * long(sizeof(int32_t)), fix_state.shortened));
        fix_state.shortened_capacity = table.count;
    }
    int32_t* shortened = fix_state.shortened;
    int32_t count = 0;
    for (int32_t i = 0; i < table.count; i++) {
        FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        int32_t origin = rec.origin - count;   // every earlier operand lies below it
        int32_t distance = moved_position(rec.dest, shortened, count) - origin;
        if (distance < FIX_SHORT_MIN || distance > FIX_SHORT_MAX) continue;
        shortened[count++] = rec.origin;
        shift_debug_lines(-1, origin);
        if (is_long_jump(rec.kind)) {
            rec.kind += SHORT_FORM_STEP;
        } else if (!is_short_jump(rec.kind)) {
            diag_msg_at_token(MSG_INVALID_JUMP);
        }
    }
    if (count == 0) return;
    move_table(table, shortened, count);
    move_table(table_of(FIX_ABSOLUTES), shortened, count);
    code_state.label_mark = moved_position(code_state.label_mark, shortened, count);
    code_state.explicit_mark = moved_position(code_state.explicit_mark, shortened, count);
}

// The one writer of jump displacements: relative to the displacement's own offset.
static void patch_displacement(const FixRecord& rec, int32_t at, bool is_short) {
    int32_t displacement = rec.dest - rec.origin;
    if (is_short) {
        code_patch_byte(at, displacement);
        return;
    }
    if (displacement > FIX_JUMP_RANGE)
        diag_msg_at(MSG_JUMP_EXCEEDS_32767, rec.column, rec.line, rec.file);
    code_patch_word(at, displacement);
}

// The short form of the opcode byte as emitted (a folded JT stays a JT, becoming JTS).
static void patch_short_opcode(int32_t at) {
    int32_t opcode = code_read_byte(at);
    if (is_long_jump(opcode)) code_patch_byte(at, opcode + SHORT_FORM_STEP);
}

// Patching and compaction: the image is copied down over the dropped operand bytes in
// one walk, read offset r ahead of write offset w by the short jumps done so far.
static void compact_body(const FixTable& table, int32_t start) {
    int32_t end = code_state.code_pos;
    int32_t read = start, write = start, removed = 0;
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        if (is_short_jump(rec.kind)) {
            int32_t count = rec.origin - write + 1;   // up to and including the operand's first byte
            if (count < 1 || read + count + 1 > end) continue;   // out of order: reported already
            code_move_bytes(write, read, count);
            read += count + 1;
            write += count;
            removed++;
            patch_short_opcode(rec.origin - 1);
            patch_displacement(rec, rec.origin, true);
        } else if (rec.origin + removed >= read && rec.origin + removed + 2 <= end) {
            patch_displacement(rec, rec.origin + removed, false);
        }
    }
    code_move_bytes(write, read, end - read);
    code_shrink_to(end - removed);
}

// End of a body, after its RET: the jumps of the body are checked, shortened where they
// fit a byte, and patched; the body closes up over the bytes saved.
void fix_resolve_body(int32_t start) {
    if (diag_state.error_count != 0) return;
    FixTable& table = table_of(FIX_JUMPS);
    check_ranges(table);
    check_consistency(table);
    shorten_jumps(table);
    compact_body(table, start);
}

// End of the compilation: every absolute reference gets its destination's offset.
void fix_resolve_absolute() {
    if (diag_state.error_count != 0) return;
    const FixTable& table = table_of(FIX_ABSOLUTES);
    check_ranges(table);
    check_consistency(table);
    for (int32_t i = 0; i < table.count; i++) {
        const FixRecord& rec = table.items[i];
        if (!patches_code(rec)) continue;
        if (rec.origin + 2 > code_state.code_pos) {   // the operand is not in the image
            diag_msg_at_token(MSG_UNDEFINED_FIXUP, rec.origin, rec.dest);
            continue;
        }
        code_patch_word(rec.origin, rec.dest);
    }
}

// ---- Labels ----

// A local symbol of that name that is a label, or nullptr when there is none; another
// kind of local symbol is a type mismatch at the given place.
static Symbol* find_label(const char* name, int32_t column, int32_t line, int32_t file,
                          bool* clash) {
    Symbol* sym = sym_find_in(&sym_state.local, name);
    *clash = sym && sym->kind != KIND_LABEL;
    if (*clash) diag_type_mismatch(column, line, file);
    return *clash ? nullptr : sym;
}

static Symbol* insert_label(const char* name, uint32_t flags, int32_t column, int32_t line,
                            int32_t file) {
    Symbol* sym = sym_insert(&sym_state.local, name, 0, file, line, column).sym;
    sym->kind = KIND_LABEL;
    sym->type = TYPE_NONE;
    sym->flags |= flags;
    return sym;
}

void define_label(const char* name, int32_t column, int32_t line, int32_t file) {
    bool clash = false;
    Symbol* sym = find_label(name, column, line, file, &clash);
    if (clash) return;
    int32_t here = code_state.code_pos;
    if (!sym) {
        sym = insert_label(name, SYM_INITIALIZED | SYM_DEFINED, column, line, file);
        sym->address = fix_anchor(here, FIX_ABSOLUTE);
        return;
    }
    if (sym->flags & SYM_INITIALIZED) {
        diag_msg_at(MSG_DUPLICATE_LABEL, column, line, file, name);
        return;
    }
    fix_resolve(FIX_JUMPS, here, sym->address);
    sym->address = here;
    sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
}

void fix_goto_label(const char* name, int32_t opcode) {
    bool clash = false;
    Symbol* sym = find_label(name, cur_token.column, cur_token.line, cur_token.file, &clash);
    if (clash) return;
    if (sym) {
        code_jump(false, sym->address, opcode);
        return;
    }
    sym = insert_label(name, SYM_REFERENCED, cur_token.column, cur_token.line, cur_token.file);
    sym->address = code_jump(false, FIX_NEW_CHAIN, opcode);
}

void compile_goto(int32_t opcode) {
    if (cur_token.code == TOK_IDENT) fix_goto_label(cur_token.text, opcode);
    expect_identifier("label");   // reads the name, or reports the missing one
}
