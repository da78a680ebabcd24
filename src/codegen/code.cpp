// The code buffer: allocation, the primitive emits with their "Macro too long" checks,
// the literal and variable-access forms, the look-back peepholes, rewinding, and the jump
// emitter that records every jump in the fixup tables of fix.cpp.
#include "codegen/code.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "codegen/fix.h"
#include "symbols/sym.h"

CodeState code_state;
CodeHooks code_hooks;

// Value type of a single character; its low six bits mark it inside larger type words.
static constexpr int32_t TYPE_CHAR = 36;
static constexpr int32_t TYPE_LOW_BITS = 0x3F;

// The short variable forms reach offsets that fit their one-byte operand.
static constexpr int32_t GLOBAL_SHORT_MAX = 255;
static constexpr int32_t LOCAL_SHORT_MIN = -128;
static constexpr int32_t LOCAL_SHORT_MAX = 127;
// A var string parameter keeps its capacity in the slot below its address.
static constexpr int32_t CAPACITY_SLOT_OFFSET = 4;
// CATSTR/CATCHR of an expression cut at the longest string.
static constexpr int32_t STRING_MAX = 255;

// The buffer is the one allocation that may shrink instead of failing: an editor with
// little memory still compiles small macros. Allocated once per process and reused.
static void allocate_buffer() {
    if (code_state.code_buf) {
        std::memset(code_state.code_buf, 0, size_t(code_state.code_cap));
        return;
    }
    int32_t cap = CODE_CAPACITY;
    uint8_t* buf = nullptr;
    while ((buf = static_cast<uint8_t*>(mem_try_calloc(size_t(cap), 1))) == nullptr) {
        cap /= 2;
        if (cap <= CODE_MIN_CAPACITY) diag_out_of_memory();
    }
    code_state.code_buf = buf;
    code_state.code_cap = cap;
}

void code_init() {
    allocate_buffer();
    code_state.code_pos = 0;
    code_state.code_last_op = CODE_NO_OP;
    code_state.label_mark = 0;
    code_state.explicit_mark = 0;
    code_state.context = CTX_TOP_LEVEL;
}

bool code_is_code_context() {
    return code_state.context >= CTX_PROC && code_state.context <= CTX_CMDMAP;
}

void code_set_context(CodeContext context) { code_state.context = context; }

// ---- Primitive emits ----

// True when count bytes fit at code_pos; reports "Macro too long" otherwise.
bool code_room(int32_t count) {
    if (count < 0 || code_state.code_pos > code_state.code_cap - count) {
        diag_macro_too_long();
        return false;
    }
    return true;
}

static void put(int32_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) code_state.code_buf[at + i] = uint8_t(value >> (8 * i));
}

void code_byte(int32_t value) {
    if (!code_room(1)) return;
    put(code_state.code_pos, uint32_t(value), 1);
    code_state.code_pos += 1;
}

void code_word(int32_t value) {
    if (!code_room(2)) return;
    put(code_state.code_pos, uint32_t(value), 2);
    code_state.code_pos += 2;
}

void code_uword(int32_t value) {
    if (value > CODE_MAX_OPERAND) diag_macro_too_long();
    code_word(value);
}

void code_dword(int32_t value) {
    if (!code_room(4)) return;
    put(code_state.code_pos, uint32_t(value), 4);
    code_state.code_pos += 4;
}

void code_bytes(int32_t count, const void* data) {
    if (!data || count <= 0) return;
    // The bytes that fit are stored; the first that does not is reported, once.
    int32_t room = code_state.code_cap - code_state.code_pos;
    int32_t fits = count < room ? count : room > 0 ? room : 0;
    if (fits > 0) std::memcpy(code_state.code_buf + code_state.code_pos, data, size_t(fits));
    code_state.code_pos += fits;
    if (fits < count) code_room(1);
}

void code_fill(int32_t count, uint8_t value) {
    if (count <= 0) return;
    if (!code_room(count)) return;
    std::memset(code_state.code_buf + code_state.code_pos, value, size_t(count));
    code_state.code_pos += count;
}

// ---- The last instruction, rewinding and labels ----

void code_op(int32_t opcode) {
    code_state.code_last_op = code_state.code_pos;
    code_byte(opcode);
}

int32_t code_last_emitted() {
    int32_t at = code_state.code_last_op;
    if (at < 0 || at >= code_state.code_pos) return CODE_NO_OP;
    return code_state.code_buf[at];
}

// A jump landing after the start of the last instruction would see a merged or removed
// instruction differently from the path that falls through, so no look-back then.
int32_t code_last() {
    if (code_state.label_mark > code_state.code_last_op) return CODE_NO_OP;
    return code_last_emitted();
}

void code_forget_last() { code_state.code_last_op = CODE_NO_OP; }

// The debugger's line entries for code after offset go with the code.
static void discard_debug_lines(int32_t offset) { code_hooks.debug_discard_lines(offset); }

// Undoes everything emitted from offset on: bytes, fixup records, debugger lines.
static void discard_from(int32_t offset) {
    assert(offset >= 0 && offset <= code_state.code_pos);
    std::memset(code_state.code_buf + offset, 0, size_t(code_state.code_pos - offset));
    code_state.code_pos = offset;
    code_state.code_last_op = CODE_NO_OP;
    fix_discard_from(offset);
    discard_debug_lines(offset);
}

// After code was discarded below the mark, the mark is what the remaining records and
// labels still land on; none may land inside the discarded code.
static void settle_mark(int32_t offset) {
    if (code_state.label_mark <= offset) return;
    int32_t highest = fix_highest_target();
    code_state.label_mark =
        highest > code_state.explicit_mark ? highest : code_state.explicit_mark;
    if (code_state.label_mark < 0) code_state.label_mark = 0;
    // A caller's defect, never a source's: a kept jump would land in the code that
    // replaces the discarded one.
    if (code_state.label_mark > offset) diag_report_internal(msg_text(MSG_FIXUP_ERROR));
}

void code_drop_last() {
    int32_t at = code_state.code_last_op;
    assert(at >= 0 && "no last instruction to drop");
    if (at < 0) return;
    discard_from(at);
    settle_mark(at);
}

void code_rewind(int32_t offset) {
    assert(offset >= 0 && offset <= code_state.code_pos);
    if (offset < 0 || offset > code_state.code_pos) return;
    discard_from(offset);
    settle_mark(offset);
}

void code_discard_body(int32_t start) {
    assert(start >= 0 && start <= code_state.code_pos);
    if (start < 0 || start > code_state.code_pos) return;
    discard_from(start);
    if (code_state.explicit_mark > start) code_state.explicit_mark = start;
    if (code_state.label_mark > start) code_state.label_mark = start;
}

void code_advance_to(int32_t offset) {
    assert(offset >= code_state.code_pos);
    if (offset <= code_state.code_pos) return;
    if (!code_room(offset - code_state.code_pos)) return;
    code_state.code_pos = offset;
}

int32_t code_label() {
    code_state.explicit_mark = code_state.code_pos;
    if (code_state.label_mark < code_state.code_pos) code_state.label_mark = code_state.code_pos;
    return code_state.code_pos;
}

// ---- Rewriting placed bytes ----

static bool inside(int32_t at, int32_t bytes) {
    if (at < 0 || at > code_state.code_cap - bytes) {
        diag_macro_too_long();
        return false;
    }
    return true;
}

void code_patch_byte(int32_t at, int32_t value) {
    if (inside(at, 1)) put(at, uint32_t(value), 1);
}

void code_patch_word(int32_t at, int32_t value) {
    if (inside(at, 2)) put(at, uint32_t(value), 2);
}

void code_patch_dword(int32_t at, int32_t value) {
    if (inside(at, 4)) put(at, uint32_t(value), 4);
}

int32_t code_read_byte(int32_t at) {
    if (at < 0 || at >= code_state.code_cap) return 0;
    return code_state.code_buf[at];
}

int32_t code_read_word(int32_t at) {
    if (at < 0 || at > code_state.code_cap - 2) return 0;
    return code_state.code_buf[at] | (code_state.code_buf[at + 1] << 8);
}

void code_move_bytes(int32_t to, int32_t from, int32_t count) {
    if (count <= 0 || to == from) return;
    if (to < 0 || from < 0 || to > code_state.code_cap - count ||
        from > code_state.code_cap - count) {
        diag_macro_too_long();
        return;
    }
    std::memmove(code_state.code_buf + to, code_state.code_buf + from, size_t(count));
}

// Positions above `at` move down with the code; those inside the removed bytes go to at.
static int32_t moved_down(int32_t position, int32_t at, int32_t count) {
    if (position <= at) return position;
    return position - count > at ? position - count : at;
}

void code_remove_bytes(int32_t at, int32_t count) {
    assert(at >= 0 && count >= 0 && at + count <= code_state.code_pos);
    if (at < 0 || count <= 0 || at + count > code_state.code_pos) return;
    code_move_bytes(at, at + count, code_state.code_pos - at - count);
    int32_t old_pos = code_state.code_pos;
    code_state.code_pos -= count;
    std::memset(code_state.code_buf + code_state.code_pos, 0, size_t(old_pos - code_state.code_pos));
    if (code_state.code_last_op >= at + count) code_state.code_last_op -= count;
    else if (code_state.code_last_op >= at) code_state.code_last_op = CODE_NO_OP;
    code_state.label_mark = moved_down(code_state.label_mark, at, count);
    code_state.explicit_mark = moved_down(code_state.explicit_mark, at, count);
}

void code_shrink_to(int32_t new_pos) {
    assert(new_pos >= 0 && new_pos <= code_state.code_pos);
    if (new_pos < 0 || new_pos > code_state.code_pos) return;
    std::memset(code_state.code_buf + new_pos, 0, size_t(code_state.code_pos - new_pos));
    code_state.code_pos = new_pos;
    code_state.code_last_op = CODE_NO_OP;   // the instructions moved
    if (code_state.label_mark > new_pos) code_state.label_mark = new_pos;
    if (code_state.explicit_mark > new_pos) code_state.explicit_mark = new_pos;
}

// ---- Instructions and literals ----

void code_command(int32_t code) {
    if (code == CODE_NO_COMMAND) return;
    assert(code >= 0 && code <= COMMAND_CODE_MAX);
    if (code <= 255) {
        code_op(code);
        return;
    }
    code_op(OPCODE_EXT_BASE + code / 256);
    code_byte(code % 256);
}

void code_int_literal(int32_t value) {
    if (value == 0) {
        code_op(OP_LDZERO);
    } else if (value == 1) {
        code_op(OP_LDONE);
    } else if (value >= -128 && value <= 127) {
        code_op(OP_LDLITBYTE);
        code_byte(value);
    } else if (value >= -32768 && value <= 32767) {
        code_op(OP_LDLITINT);
        code_word(value);
    } else {
        code_op(OP_LDLITLONG);
        code_dword(value);
    }
}

void code_str_literal(int32_t length, const char* text) {
    if (code_is_code_context()) code_op(OP_LDLITSTR);
    code_word(length);
    code_bytes(length, text);
}

// A constant 0 or 1 loaded only to be pushed is pushed directly.
void code_push() {
    int32_t last = code_last();
    if (last == OP_LDZERO) {
        code_drop_last();
        code_op(OP_PUSHZERO);
    } else if (last == OP_LDONE) {
        code_drop_last();
        code_op(OP_PUSHONE);
    } else {
        code_op(OP_PUSH);
    }
}

void code_constant_again(int32_t start, int32_t value) {
    code_rewind(start);
    code_int_literal(value);
}

void code_constant_again(int32_t start, int32_t length, const char* text) {
    code_rewind(start);
    code_str_literal(length, text);
}

// ---- Variable access ----

void code_load_int_at(int32_t offset, bool global) {
    if (global) {
        if (offset >= 0 && offset <= GLOBAL_SHORT_MAX) {
            code_op(OP_LDGLBINTB);
            code_byte(offset);
        } else {
            code_op(OP_LDGLBINT);
            code_uword(offset);
        }
    } else if (offset >= LOCAL_SHORT_MIN && offset <= LOCAL_SHORT_MAX) {
        code_op(OP_LDLOCINTB);
        code_byte(offset);
    } else {
        code_op(OP_LDLOCINT);
        code_uword(offset);
    }
}

void code_store_int_at(int32_t offset, bool global) {
    if (global) {
        if (offset >= 0 && offset <= GLOBAL_SHORT_MAX) {
            code_op(OP_STGLBINTB);
            code_byte(offset);
        } else {
            code_op(OP_STGLBINT);
            code_uword(offset);
        }
    } else if (offset >= LOCAL_SHORT_MIN && offset <= LOCAL_SHORT_MAX) {
        code_op(OP_STLOCINTB);
        code_byte(offset);
    } else {
        code_op(OP_STLOCINT);
        code_uword(offset);
    }
}

void code_load_int(const Symbol& symbol) { code_load_int_at(symbol.address, symbol.is_global != 0); }

void code_store_int(const Symbol& symbol) {
    code_store_int_at(symbol.address, symbol.is_global != 0);
}

void code_load_value(const Symbol& symbol) {
    code_load_int(symbol);
    if (symbol.type & TYPE_FRAME_PARAM) code_op(OP_LDIND);   // the slot holds the address
}

void code_load_addr(const Symbol& symbol) {
    code_op(symbol.is_global ? OP_LDGLBADDR : OP_LDLOCADDR);
    code_uword(symbol.address);
}

void code_load_cap(const Symbol& symbol) {
    code_load_int_at(symbol.address - CAPACITY_SLOT_OFFSET, symbol.is_global != 0);
}

static bool is_char(int32_t value_type) { return (value_type & TYPE_LOW_BITS) == TYPE_CHAR; }

void code_store_str(int32_t capacity, int32_t value_type) {
    code_op(is_char(value_type) ? OP_STCHR : OP_STSTR);
    code_byte(capacity);
}

void code_store_str_ind(int32_t value_type) {
    code_op(is_char(value_type) ? OP_STCHRIND : OP_STSTRIND);
}

void code_cat_str(int32_t value_type) {
    code_op(is_char(value_type) ? OP_CATCHR : OP_CATSTR);
    code_byte(STRING_MAX);
}

void code_store_substr(int32_t capacity) {
    code_op(OP_STSUBSTR);
    code_byte(capacity);
}

void code_store_substr_ind() { code_op(OP_STSUBSTRIND); }

void code_substr(int32_t capacity) {
    code_op(OP_SUBSTR);
    code_byte(capacity);
}

// ---- Jumps ----

int32_t code_invert_jump(int32_t opcode) {
    if (opcode == OP_JT) return OP_JF;
    if (opcode == OP_JF) return OP_JT;
    assert(false && "only JT and JF invert");
    return opcode;
}

// The LNOT just before a conditional jump can be absorbed unless something lands exactly
// between the two in a way the threading below cannot redirect: a label, or a jump of
// another kind (those only arise where the code joins paths, which clears the record).
static bool can_fold_lnot(int32_t here, int32_t opcode) {
    if (code_last_emitted() != OP_LNOT) return false;
    if (code_state.explicit_mark >= here) return false;
    const FixTable& jumps = fix_state.tables[FIX_JUMPS];
    for (int32_t i = 0; i < jumps.count; i++) {
        const FixRecord& rec = jumps.items[i];
        if (!rec.active || rec.dest != here) continue;
        if (rec.origin == FIX_NO_ORIGIN) return false;
        if (rec.kind != opcode && rec.kind != code_invert_jump(opcode)) return false;
    }
    return true;
}

int32_t code_jump(bool fold, int32_t target, int32_t opcode) {
    assert(opcode == OP_JMP || opcode == OP_JT || opcode == OP_JF);
    if (target > 0 && std::abs(target - code_state.code_pos) > FIX_JUMP_RANGE)
        diag_report_internal(msg_text(MSG_LOOP_RANGE_TOO_LARGE));
    FixTableId table = fix_context_table();
    if (fix_state.keep_value) {
        code_op(opcode);
        int32_t recorded = fix_add(table, target, code_state.code_pos, opcode);
        code_word(FIX_PLACEHOLDER);
        return recorded;
    }
    int32_t here = code_state.code_pos;
    int32_t emitted = opcode;
    if (fold && opcode != OP_JMP && can_fold_lnot(here, opcode)) {
        discard_from(code_state.code_last_op);   // the jumps landing after it are threaded
        emitted = code_invert_jump(opcode);
        if (target >= code_state.code_pos) target -= 1;
        if (code_state.label_mark > code_state.code_pos) code_state.label_mark = code_state.code_pos;
    }
    code_op(emitted);
    int32_t recorded = fix_add(table, target, code_state.code_pos, opcode);
    code_word(FIX_PLACEHOLDER);
    fix_thread(here, recorded, opcode);
    return recorded;
}
