// String temporaries and loop slots: frame space below the local data of the body being
// compiled. Statements free the temporaries of the previous statement; loops and `case`
// raise the base so that what they hold survives their bodies.
#include "codegen/temp.h"

#include "base/diag.h"
#include "codegen/code.h"
#include "codegen/decl.h"
#include "tables/opcodes.h"

TempState temp_state;

// Frame offsets are 16-bit signed operands: a temporary below this would wrap around.
static constexpr int32_t TEMP_FRAME_LOWEST = -32768;

void temp_init() { temp_state = TempState{}; }

void temp_body_start() {
    temp_state.now.temp_base = 0;
    temp_state.now.temp_max = 0;
    temp_statement_start();
}

void temp_statement_start() {
    temp_state.now.temp_used = temp_state.now.temp_base;
    temp_state.now.temp_in_use = false;
}

int32_t temp_alloc(int32_t capacity) {
    TempMarks& now = temp_state.now;
    temp_state.saved = now;
    now.temp_used += capacity + TEMP_LENGTH_BYTES;
    if (now.temp_used > now.temp_max) now.temp_max = now.temp_used;
    now.temp_last = -(decl_state.local_size + now.temp_used);
    // A frame offset that does not fit its operand would address some other storage.
    if (now.temp_last < TEMP_FRAME_LOWEST) diag_report_internal(msg_text(MSG_LOCAL_DATA_TOO_LARGE));
    code_op(OP_LDLOCADDR);
    code_word(now.temp_last);
    now.temp_in_use = true;
    return now.temp_last;
}

void temp_release() { temp_state.now = temp_state.saved; }

// The slot is taken like a temporary, but its LDLOCADDR is given back: loops address the
// slot with the integer loads and stores.
TempCounter temp_reserve_counter() {
    int32_t position = code_state.code_pos;
    int32_t old_base = temp_state.now.temp_base;
    int32_t slot = temp_alloc(TEMP_COUNTER_CAPACITY);
    temp_state.now.temp_base = temp_state.now.temp_used;
    code_rewind(position);
    return {old_base, slot};
}

void temp_restore_base(int32_t base) { temp_state.now.temp_base = base; }

bool temp_set_in_use(bool on) {
    bool old = temp_state.now.temp_in_use;
    temp_state.now.temp_in_use = on;
    return old;
}
