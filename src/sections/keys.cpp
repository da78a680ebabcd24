// Key assignments: the key sequence, the body compiled like a procedure body without
// parameters in the key context, its entry into the current key table, and the value rule
// of a body that command maps and menus share.
#include "sections/keys.h"

#include "codegen/code.h"
#include "sections/key.h"
#include "tables/opcodes.h"

namespace {

constexpr int32_t LONE_COMMAND_LENGTH = 2;  // the command byte and RET
constexpr int32_t LONE_CALL_LENGTH = 4;     // CALL, its 16-bit target and RET
constexpr int32_t CHAIN_TARGET = 0x8000;    // a CALL operand from here is a forward chain

}  // namespace

KeysValue keys_body_value(int32_t start, int32_t length) {
    if (length == LONE_COMMAND_LENGTH && code_read_byte(start) <= OPCODE_LAST_COMMAND) {
        int32_t command = code_read_byte(start);
        code_rewind(start);
        return {command, 0};
    }
    if (length == LONE_CALL_LENGTH && code_read_byte(start) == OP_CALL &&
        code_read_word(start + 1) < CHAIN_TARGET) {
        int32_t target = code_read_word(start + 1);
        code_rewind(start);
        return {target + KEY_VALUE_CODE_BASE, 0};
    }
    return {start + KEY_VALUE_CODE_BASE, length};
}
