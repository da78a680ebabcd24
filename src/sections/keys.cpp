// Key assignments: the key sequence, the body compiled like a procedure body without
// parameters in the key context (statements, or the string of a help-line key), its entry
// into the current key table, and the value rule of a body that command maps and menus share.
#include "sections/keys.h"

#include "base/diag.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/proc.h"
#include "codegen/stmt.h"
#include "front/lex.h"
#include "sections/key.h"
#include "symbols/sym.h"
#include "tables/opcodes.h"

namespace {

constexpr int32_t LONE_COMMAND_LENGTH = 2;  // the command byte and RET
constexpr int32_t LONE_CALL_LENGTH = 4;     // CALL, its 16-bit target and RET
constexpr int32_t CHAIN_TARGET = 0x8000;    // a CALL operand from here is a forward chain

// The body of a help-line key: the string the editor shows. A string literal there must
// make a constant string.
void compile_help_line_text() {
    bool literal = cur_token.code == TOK_STRLIT;
    ExprValue e{};
    int32_t type = compile_string_value(&e);
    if (literal && type != EXPR_NONE && !e.is_constant) diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
    expr_release_text(&e);
}

}  // namespace

// assignment = key [key] (statements | string)
void keys_assignment() {
    int32_t file = cur_token.file, line = cur_token.line, column = cur_token.column;
    code_set_context(CTX_KEY);
    body_start(0);
    KeySequence keys = key_sequence();
    if (keys.ok && key_is_help_line(keys.first)) {
        keys.second = 0;
        compile_help_line_text();
    } else if (keys.ok && key_is_help_line(keys.second)) {
        compile_help_line_text();
    } else {
        compile_statements();
    }
    body_end(TYPE_INTEGER, "");
    int32_t stays = proc_state.body_length;
    if (keys.ok)
        stays = key_assign(file, line, column, keys,
                           {proc_state.body_start, proc_state.body_length});
    if (opt_state.map_file) code_hooks.map_add(KIND_PROC, stays);
}

KeysValue keys_body_value(int32_t start, int32_t length) {
    if (length == LONE_COMMAND_LENGTH && code_read_byte(start) <= OPCODE_LAST_COMMAND) {
        int32_t command = code_read_byte(start);
        code_discard_body(start);
        return {command, 0};
    }
    if (length == LONE_CALL_LENGTH && code_read_byte(start) == OP_CALL &&
        code_read_word(start + 1) < CHAIN_TARGET) {
        int32_t target = code_read_word(start + 1);
        code_discard_body(start);
        return {target + KEY_VALUE_CODE_BASE, 0};
    }
    return {start + KEY_VALUE_CODE_BASE, length};
}
