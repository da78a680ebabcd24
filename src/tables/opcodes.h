// The instruction set as data: the Opcode and extended-operation enums, the operand kinds
// and one info row per byte value, all expanded from opcodes.def. The code generator emits
// by these names; the inspector decodes by the same rows.
#pragma once
#include <cstdint>

// What an operand is, which fixes its width and how it reads.
enum OperandKind : uint8_t {
    OPND_NONE,     // no operand (ends an instruction's operand list)
    OPND_U8,       // 1 byte, unsigned: capacity, configuration index, low byte of a command
    OPND_S8,       // 1 byte, two's complement: a literal
    OPND_FRAME8,   // 1 byte, two's complement: a frame offset
    OPND_CODE8,    // 1 byte, unsigned: a code offset of a global (0..255)
    OPND_REL8,     // 1 byte, two's complement: displacement from this operand byte
    OPND_U16,      // 2 bytes, unsigned: a byte count or an array bound
    OPND_S16,      // 2 bytes, two's complement: a literal
    OPND_FRAME16,  // 2 bytes, two's complement: a frame offset
    OPND_CODE16,   // 2 bytes, unsigned: an absolute code offset
    OPND_REL16,    // 2 bytes, two's complement: displacement from the operand's first byte
    OPND_S32,      // 4 bytes, two's complement: a literal
    OPND_STR16,    // 2 bytes, unsigned: a text length, then that many bytes of text
};

// Bytes an operand takes in the image (for OPND_STR16 the length word only).
constexpr int operand_size(OperandKind kind) {
    switch (kind) {
    case OPND_NONE: return 0;
    case OPND_U8: case OPND_S8: case OPND_FRAME8: case OPND_CODE8: case OPND_REL8: return 1;
    case OPND_U16: case OPND_S16: case OPND_FRAME16: case OPND_CODE16: case OPND_REL16:
    case OPND_STR16: return 2;
    case OPND_S32: return 4;
    }
    return 0;
}

constexpr bool operand_is_signed(OperandKind kind) {
    return kind == OPND_S8 || kind == OPND_FRAME8 || kind == OPND_REL8 || kind == OPND_S16 ||
           kind == OPND_FRAME16 || kind == OPND_REL16 || kind == OPND_S32;
}

enum Opcode : int32_t {
#define OP(code, name, a, b) OP_##name = code,
#include "tables/opcodes.def"
};

// Extended operations: two-byte command codes of the compiler's own.
enum ExtendedOp : int32_t {
#define OPX(code, name) XOP_##name = code,
#include "tables/opcodes.def"
};

// Byte values with a meaning of their own in the instruction stream.
inline constexpr int32_t OPCODE_LAST_COMMAND = 143;  // 0..143 call that built-in command
inline constexpr int32_t OPCODE_FIRST = 144;         // first instruction of the compiler's own
inline constexpr int32_t OPCODE_EXT_BASE = 247;      // prefix byte = 247 + code / 256
inline constexpr int32_t COMMAND_CODE_MAX = 1535;    // highest two-byte code (prefix 252)

struct OpcodeInfo {
    const char* name;          // mnemonic; nullptr for a byte that is no instruction
    OperandKind operand[2];    // operands in image order; OPND_NONE where none
};

namespace opcodes_detail {
struct OpcodeTable {
    OpcodeInfo rows[256];
};
constexpr OpcodeTable build_opcode_table() {
    OpcodeTable t{};
    for (auto& row : t.rows) row = {nullptr, {OPND_NONE, OPND_NONE}};
#define OP(code, name, a, b) t.rows[code] = {#name, {OPND_##a, OPND_##b}};
#include "tables/opcodes.def"
    return t;
}
constexpr int count_rows() {
    int n = 0;
#define OP(code, name, a, b) n++;
#include "tables/opcodes.def"
    return n;
}
constexpr bool rows_in_range() {
    bool ok = true;
#define OP(code, name, a, b) ok = ok && (code) >= OPCODE_FIRST && (code) <= 252;
#define OPX(code, name) ok = ok && (code) > 255 && (code) <= COMMAND_CODE_MAX;
#include "tables/opcodes.def"
    return ok;
}
constexpr int count_named(const OpcodeTable& t) {
    int n = 0;
    for (const auto& row : t.rows) n += row.name != nullptr;
    return n;
}
}  // namespace opcodes_detail

inline constexpr opcodes_detail::OpcodeTable opcode_table = opcodes_detail::build_opcode_table();

static_assert(opcodes_detail::rows_in_range(), "an opcode row lies outside its code range");
static_assert(opcodes_detail::count_named(opcode_table) == opcodes_detail::count_rows(),
              "two opcode rows share a code");

// The row of a byte value (name nullptr: a command byte or an unused value).
constexpr const OpcodeInfo& opcode_info(int32_t byte) { return opcode_table.rows[byte & 0xFF]; }

// Bytes the instruction starting with this opcode takes, not counting the text of an
// LDLITSTR (whose length word is counted).
constexpr int opcode_length(int32_t byte) {
    const OpcodeInfo& row = opcode_info(byte);
    return 1 + operand_size(row.operand[0]) + operand_size(row.operand[1]);
}

// The mnemonic of an extended operation, or nullptr.
constexpr const char* extended_op_name(int32_t code) {
    switch (code) {
#define OPX(c, name) case c: return #name;
#include "tables/opcodes.def"
    default: return nullptr;
    }
}
