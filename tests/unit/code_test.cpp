// The code buffer: the literal and variable encodings, the push peephole and its guard
// against jumps that land after the instruction it would merge, command codes, string
// literals by context, rewinding that takes fixups along, and the 65504-byte limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diag.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "front/lex.h"
#include "platform/plat.h"
#include "run_trap.h"
#include "symbols/sym.h"

namespace {

// Runs f; true when it ended the run (a fatal message).
template <typename F>
bool ends_run(F f) {
    // An exit code of -1 stands for a run that did not end. The code and the captured trap_output
    // stay available afterwards, so a test can go on to check which message ended the run.
    run_trapped(f);
    return trap_exit_code != -1;
}

using Bytes = std::vector<int>;

// Copies the emitted bytes from `from` up to code_pos; whatever lies beyond code_pos is not seen.
// Each byte becomes an int from 0 to 255, so expected lists must write -1 as 0xFF.
Bytes image(int32_t from = 0) {
    return Bytes(code_state.code_buf + from, code_state.code_buf + code_state.code_pos);
}

// Gives each test an empty code buffer, fresh fixup records and a started body in procedure
// context, since all of these live in global state shared by the whole test binary.
class CodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        trap_reset();
        cur_token.file = 0;
        // This position is what messages report; BufferHoldsExactly65504Bytes expects it as (5,9).
        cur_token.line = 5;
        cur_token.column = 9;
        code_init();
        fix_init();
        // Procedure context counts as code, so string literals get their opcode unless a test
        // switches the context.
        code_set_context(CTX_PROC);
        fix_start_body();
    }
    // Unhooks the platform layer so that later tests in the same binary do not run with this
    // fixture's output and exit hooks.
    void TearDown() override {
        plat_state.write_hook = nullptr;
        plat_state.exit_hook = nullptr;
    }
};

TEST_F(CodeTest, IntegerLiteralsTakeTheShortestForm) {
    // The values sit on both sides of each limit. 0 and 1 have opcodes without an operand, -128 to
    // 127 take a signed byte, -32768 to 32767 a signed word, and the rest four bytes. So 127 fits
    // a byte, but 128 needs the word 80 00, since 0x80 as a byte already means -128.
    struct Case {
        int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {OP_LDZERO}},
        {1, {OP_LDONE}},
        {2, {OP_LDLITBYTE, 2}},
        {-1, {OP_LDLITBYTE, 0xFF}},
        {127, {OP_LDLITBYTE, 0x7F}},
        {-128, {OP_LDLITBYTE, 0x80}},
        {128, {OP_LDLITINT, 0x80, 0x00}},
        {-129, {OP_LDLITINT, 0x7F, 0xFF}},
        {32767, {OP_LDLITINT, 0xFF, 0x7F}},
        {-32768, {OP_LDLITINT, 0x00, 0x80}},
        {32768, {OP_LDLITLONG, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {OP_LDLITLONG, 0xFF, 0x7F, 0xFF, 0xFF}},
        {INT32_MIN, {OP_LDLITLONG, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        // Starting over for each case leaves only that case's bytes in the image.
        code_init();
        code_int_literal(c.value);
        EXPECT_EQ(image(), c.bytes) << "value " << c.value;
    }
}

TEST_F(CodeTest, VariableAccessUsesTheByteFormByOffsetAlone) {
    // The byte form reads its operand as unsigned for globals, 0 to 255, and as signed for locals,
    // -128 to 127. Offset 128 is therefore short for a global but long for a local, and local -132
    // becomes the word 7C FF.
    struct Case {
        bool store, global;
        int32_t offset;
        Bytes bytes;
    } cases[] = {
        {false, true, 0, {OP_LDGLBINTB, 0}},
        {false, true, 255, {OP_LDGLBINTB, 0xFF}},
        {false, true, 256, {OP_LDGLBINT, 0x00, 0x01}},
        {false, false, 127, {OP_LDLOCINTB, 0x7F}},
        {false, false, 128, {OP_LDLOCINT, 0x80, 0x00}},
        {false, false, -128, {OP_LDLOCINTB, 0x80}},
        {false, false, -132, {OP_LDLOCINT, 0x7C, 0xFF}},
        {true, true, 255, {OP_STGLBINTB, 0xFF}},
        {true, true, 256, {OP_STGLBINT, 0x00, 0x01}},
        {true, false, -4, {OP_STLOCINTB, 0xFC}},
        {true, false, -129, {OP_STLOCINT, 0x7F, 0xFF}},
    };
    for (const Case& c : cases) {
        code_init();
        if (c.store) code_store_int_at(c.offset, c.global);
        else code_load_int_at(c.offset, c.global);
        EXPECT_EQ(image(), c.bytes) << (c.store ? "store " : "load ") << c.offset;
    }
}

TEST_F(CodeTest, SymbolFormsReadAddressKindAndType) {
    Symbol var_string{};
    var_string.address = 20;   // a var string parameter: capacity at 16
    // With this type the local slot holds a pointer, so loading the value takes a load and then
    // LDIND. The capacity is found 4 below the address, at 20 - 4 = 16. LDLOCADDR has a word
    // operand even for a small offset.
    var_string.type = 0xC28;
    code_load_value(var_string);
    code_load_cap(var_string);
    code_load_addr(var_string);
    Symbol global{};
    // 300 is above 255, so both global accesses take the word form, with 0x012C stored as 2C 01.
    global.address = 300;
    global.is_global = 1;
    global.type = TYPE_INTEGER;
    code_load_value(global);
    code_store_int(global);
    EXPECT_EQ(image(), (Bytes{OP_LDLOCINTB, 20, OP_LDIND, OP_LDLOCINTB, 16, OP_LDLOCADDR, 20, 0,
                              OP_LDGLBINT, 0x2C, 0x01, OP_STGLBINT, 0x2C, 0x01}));
}

TEST_F(CodeTest, StringStoresPickTheCharacterFormByTheLowSixBits) {
    code_store_str(80, 36);
    code_store_str(80, TYPE_STRING);
    // Bits above the low six must not matter: 36 | 0x400 still has 36 in them and picks the
    // character form, just like plain 36.
    code_cat_str(36 | 0x400);
    code_cat_str(TYPE_STRING);
    code_store_str_ind(36);
    code_store_str_ind(TYPE_STRING);
    code_store_substr(10);
    code_store_substr_ind();
    code_substr(255);
    EXPECT_EQ(image(), (Bytes{OP_STCHR, 80, OP_STSTR, 80, OP_CATCHR, 255, OP_CATSTR, 255,
                              OP_STCHRIND, OP_STSTRIND, OP_STSUBSTR, 10, OP_STSUBSTRIND,
                              OP_SUBSTR, 255}));
}

TEST_F(CodeTest, PushFoldsALoadedZeroOrOne) {
    // Only a zero or one just loaded merges with the push into a single byte. The variable and the
    // literal 7 keep their load and get a separate PUSH.
    code_int_literal(0);
    code_push();
    code_int_literal(1);
    code_push();
    code_load_int_at(-4, false);
    code_push();
    code_int_literal(7);
    code_push();
    EXPECT_EQ(image(), (Bytes{OP_PUSHZERO, OP_PUSHONE, OP_LDLOCINTB, 0xFC, OP_PUSH,
                              OP_LDLITBYTE, 7, OP_PUSH}));
    EXPECT_EQ(code_last(), OP_PUSH);
}

// `(x and 0)` then pushed: the and's JF lands after the LDZERO. Turning that LDZERO into
// PUSHZERO would make the jump skip the push, so the push stays a PUSH.
TEST_F(CodeTest, PushKeepsALoadThatAJumpLandsAfter) {
    // The load takes offsets 0 and 1, JF 2 to 4 and LDZERO 5, so the jump is resolved to 6, where
    // the PUSH must then be emitted.
    code_load_int_at(-4, false);
    int32_t chain = code_jump(false, FIX_NEW_CHAIN, OP_JF);
    code_int_literal(0);
    fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
    // Resolving a jump to the current position clears code_last, which decides whether merging is
    // allowed, while code_last_emitted still names the instruction that was written. Code that
    // merges must ask the former.
    EXPECT_EQ(code_last(), CODE_NO_OP);
    EXPECT_EQ(code_last_emitted(), OP_LDZERO);
    EXPECT_FALSE(ends_run([] { code_push(); }));
    EXPECT_EQ(image(), (Bytes{OP_LDLOCINTB, 0xFC, OP_JF, 2, 0, OP_LDZERO, OP_PUSH}));
}

TEST_F(CodeTest, ForgettingTheLastInstructionStopsLookBack) {
    code_int_literal(0);
    // Has the same effect on the peephole as a jump landing here: the zero stays a load of its own
    // and the push is emitted separately.
    code_forget_last();
    code_push();
    EXPECT_EQ(image(), (Bytes{OP_LDZERO, OP_PUSH}));
}

TEST_F(CodeTest, CommandCodesUseThePrefixAboveByteRange) {
    // Codes up to 255 are one byte. Above that comes a prefix of 247 + code / 256, then the low
    // byte: 1402 is 5 * 256 + 122, giving 252, 122. CODE_NO_COMMAND emits nothing at all.
    struct Case {
        int32_t code;
        Bytes bytes;
    } cases[] = {
        {CODE_NO_COMMAND, {}},
        {0, {0}},
        {143, {143}},
        {255, {255}},
        {256, {248, 0}},
        {768, {250, 0}},
        {1402, {252, 122}},
        {1535, {252, 255}},
    };
    for (const Case& c : cases) {
        code_init();
        code_command(c.code);
        EXPECT_EQ(image(), c.bytes) << "command " << c.code;
    }
    code_init();
    code_command(1402);
    EXPECT_EQ(code_last_emitted(), 252) << "the prefix is the instruction looked back at";
}

TEST_F(CodeTest, StringLiteralCarriesItsOpcodeOnlyInCode) {
    code_str_literal(3, "abc");
    EXPECT_EQ(image(), (Bytes{OP_LDLITSTR, 3, 0, 'a', 'b', 'c'}));
    code_init();
    // Outside code the literal is plain data, so only the length word and the characters are
    // written.
    code_set_context(CTX_TOP_LEVEL);
    code_str_literal(3, "abc");
    EXPECT_EQ(image(), (Bytes{3, 0, 'a', 'b', 'c'}));
    for (CodeContext c : {CTX_TEXT_DEF, CTX_CONFIG}) {
        code_set_context(c);
        EXPECT_FALSE(code_is_code_context());
    }
    for (CodeContext c : {CTX_PROC, CTX_KEY, CTX_MENU, CTX_CMDMAP}) {
        code_set_context(c);
        EXPECT_TRUE(code_is_code_context());
    }
}

TEST_F(CodeTest, ConstantAgainReplacesTheOperandCode) {
    code_load_int_at(-4, false);
    // Marks where the operands of the constant expression begin, after the variable load that has
    // to survive.
    int32_t start = code_state.code_pos;
    code_int_literal(2);
    code_push();
    code_int_literal(3);
    code_op(OP_ADD);
    // Throws away everything from start, here 2, PUSH, 3 and ADD, and emits the folded result 5 in
    // its place. The second call reuses the same start, so it replaces the first result, this time
    // with a string.
    code_constant_again(start, 5);
    EXPECT_EQ(image(), (Bytes{OP_LDLOCINTB, 0xFC, OP_LDLITBYTE, 5}));
    code_constant_again(start, 2, "hi");
    EXPECT_EQ(image(), (Bytes{OP_LDLOCINTB, 0xFC, OP_LDLITSTR, 2, 0, 'h', 'i'}));
}

// Rewinding discards the bytes (the image beyond code_pos stays zero) and the jump
// records made in them, so a body resolved later finds nothing undefined.
TEST_F(CodeTest, RewindUndoesBytesAndFixupRecords) {
    code_op(OP_ENTER);
    code_word(0);
    // Offset 3, just after ENTER and its word. Everything emitted from here on is to be undone.
    int32_t start = code_state.code_pos;
    code_load_int_at(-4, false);
    code_jump(false, FIX_NEW_CHAIN, OP_JF);   // chain never resolved
    code_int_literal(1000);
    code_rewind(start);
    EXPECT_EQ(code_state.code_pos, start);
    EXPECT_EQ(code_read_byte(start), 0);
    EXPECT_EQ(code_read_byte(start + 3), 0);
    EXPECT_EQ(code_last(), CODE_NO_OP);
    code_int_literal(0);
    code_op(OP_RET);
    // The discarded jump's chain was never given a target, so if its record had outlived the
    // rewind, resolving the body would report it.
    fix_resolve_body(0);
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    EXPECT_EQ(image(), (Bytes{OP_ENTER, 0, 0, OP_LDZERO, OP_RET}));
}

TEST_F(CodeTest, RewindToALabelIsAllowedButNotPastIt) {
    code_int_literal(5);
    // The label is at offset 2. Rewinding to exactly that offset keeps it valid, so the later jump
    // back to it still works.
    int32_t top = code_label();
    code_int_literal(2);
    code_rewind(top);
    EXPECT_EQ(diag_state.message_count, 0);
    code_int_literal(3);
    code_jump(false, top, OP_JMP);
    // Offset 1 lies before the label at 2, so this rewind would remove the place the label marks;
    // it ends the run with a fixup error.
    EXPECT_TRUE(ends_run([] { code_rewind(1); }));
    EXPECT_NE(trap_output.find("Fixup error"), std::string::npos) << trap_output;
}

TEST_F(CodeTest, DropLastRemovesTheInstructionAndWhatFollows) {
    code_load_int_at(-4, false);
    code_op(OP_LDIND);
    // A raw byte does not become the last instruction, so the drop goes back to the start of LDIND
    // and takes the 9 with it. Look-back is one instruction deep: afterwards there is no last
    // instruction, not the earlier load.
    code_byte(9);   // not an instruction of its own
    code_drop_last();
    EXPECT_EQ(image(), (Bytes{OP_LDLOCINTB, 0xFC}));
    EXPECT_EQ(code_last(), CODE_NO_OP);
}

TEST_F(CodeTest, RemovingBytesMovesTheRestAndTheLastInstruction) {
    code_op(OP_ENTER);
    code_word(0);
    code_int_literal(7);
    code_op(OP_RET);
    // Cuts out the three bytes of ENTER and its operand. The rest moves down by 3, the remembered
    // last instruction moves along so that it is still RET, and the vacated bytes are zeroed.
    code_remove_bytes(0, 3);
    EXPECT_EQ(image(), (Bytes{OP_LDLITBYTE, 7, OP_RET}));
    EXPECT_EQ(code_last(), OP_RET);
    EXPECT_EQ(code_read_byte(3), 0);
}

TEST_F(CodeTest, PatchesAndReadsAreLittleEndian) {
    code_fill(8, 0);
    // Patches overwrite bytes already emitted and leave code_pos alone, so the image stays 8 bytes
    // long. Offsets need no alignment, and a patched byte keeps only the low eight bits: 0x1FF
    // becomes 0xFF.
    code_patch_word(1, 0x1234);
    code_patch_dword(3, -2);
    code_patch_byte(7, 0x1FF);
    EXPECT_EQ(image(), (Bytes{0, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(code_read_word(1), 0x1234);
}

// The last byte of the image is 65503: an instruction ending there fits, the next byte
// is "Macro too long", and the run ends without anything stored past the buffer.
TEST_F(CodeTest, BufferHoldsExactly65504Bytes) {
    ASSERT_EQ(code_state.code_cap, CODE_CAPACITY);
    // Leaves room for exactly one byte, which the RET takes; the PUSH after it is the first that
    // does not fit.
    code_advance_to(CODE_CAPACITY - 1);
    code_op(OP_RET);
    EXPECT_EQ(code_state.code_pos, CODE_CAPACITY);
    EXPECT_EQ(diag_state.message_count, 0);
    EXPECT_TRUE(ends_run([] { code_op(OP_PUSH); }));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_NE(trap_output.find("Error   2332  (5,9)      Macro too long\n"), std::string::npos) << trap_output;
    EXPECT_EQ(code_state.code_pos, CODE_CAPACITY);
}

// In install mode nothing is fatal, which shows that an emit that would pass the end
// reports once and stores nothing beyond the buffer (no partial word or number).
TEST_F(CodeTest, EmitsThatDoNotFitStopAtTheEnd) {
    diag_state.report_mode = REPORT_MODE_INSTALL;
    // Each room is smaller than what its emit needs, for example 3 bytes for a 4-byte number.
    struct Case {
        int32_t room;
        void (*emit)();
    } cases[] = {
        {1, [] { code_word(0x4142); }},
        {3, [] { code_dword(0x41424344); }},
        {0, [] { code_byte(0x41); }},
        {4, [] { code_bytes(5, "ABCDE"); }},
        {1, [] { code_fill(2, 0x41); }},
    };
    for (const Case& c : cases) {
        code_init();
        code_advance_to(CODE_CAPACITY - c.room);
        int32_t before = code_state.code_pos;
        // code_init does not bring the error count back to zero, so each case is measured against
        // the count before it.
        int errors = diag_state.error_count;
        c.emit();
        EXPECT_EQ(diag_state.error_count, errors + 1) << "room " << c.room;
        EXPECT_LE(code_state.code_pos, CODE_CAPACITY);
        // Looks only from code_pos onwards: a part that did fit may stay, but nothing may be left
        // behind the position that code_pos does not account for.
        for (int32_t at = code_state.code_pos; at < CODE_CAPACITY; at++) {
            EXPECT_EQ(code_state.code_buf[at], 0) << "room " << c.room << " at " << at;
        }
        (void)before;
    }
}

// A byte string that does not fit keeps the part that does, then reports once.
TEST_F(CodeTest, BytesThatDoNotFitKeepWhatFits) {
    diag_state.report_mode = REPORT_MODE_INSTALL;
    // Rooms on both sides of the 5 bytes needed. With room 4, "ABCD" is stored, code_pos reaches
    // the capacity and one error is counted; with room 6 everything fits, one byte stays free and
    // there is no error.
    for (int32_t room : {0, 1, 4, 5, 6}) {
        code_init();
        code_advance_to(CODE_CAPACITY - room);
        int errors = diag_state.error_count;
        code_bytes(5, "ABCDE");
        int32_t stored = room < 5 ? room : 5;
        EXPECT_EQ(diag_state.error_count, errors + (room < 5 ? 1 : 0)) << "room " << room;
        EXPECT_EQ(code_state.code_pos, CODE_CAPACITY - room + stored) << "room " << room;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(code_state.code_buf) + CODE_CAPACITY - room, size_t(stored)),
                  std::string("ABCDE", size_t(stored)))
            << "room " << room;
    }
}

TEST_F(CodeTest, OffsetOperandAbove65535IsMacroTooLong) {
    // Only the upper side is limited: negative operands pass silently, while 65536 is the first
    // value that no longer fits in 16 bits.
    code_uword(-4);   // a frame offset: no report
    EXPECT_EQ(diag_state.message_count, 0);
    EXPECT_TRUE(ends_run([] { code_uword(65536); }));
    EXPECT_NE(trap_output.find("Macro too long"), std::string::npos);
}

}  // namespace
