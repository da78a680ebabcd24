// Expressions and intrinsic forms: the code each expression emits, its descriptor (type,
// constancy, value, text) and the messages it prints, for sources lexed from a scratch
// file and compiled in a procedure body (or at top level, where string literals are data).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/temp.h"
#include "compiler_setup.h"
#include "sections/key.h"
#include "symbols/builtin.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Opcodes by name, to keep expected byte lists readable.
constexpr uint8_t PUSH = OP_PUSH, PUSHZERO = OP_PUSHZERO, PUSHONE = OP_PUSHONE;
constexpr uint8_t LDZERO = OP_LDZERO, LDONE = OP_LDONE, LDLITBYTE = OP_LDLITBYTE;
constexpr uint8_t LDLITINT = OP_LDLITINT, LDLITLONG = OP_LDLITLONG, LDLITSTR = OP_LDLITSTR;
constexpr uint8_t LDGLBINTB = OP_LDGLBINTB, LDGLBADDR = OP_LDGLBADDR, LDLOCADDR = OP_LDLOCADDR;
constexpr uint8_t LDLOCINTB = OP_LDLOCINTB, STLOCINTB = OP_STLOCINTB;
constexpr uint8_t SWAP = OP_SWAP, STSTR = OP_STSTR, CATSTR = OP_CATSTR, CATCHR = OP_CATCHR;
constexpr uint8_t STCHR = OP_STCHR, SUBSTR = OP_SUBSTR;

// Global storage of the test variables (addresses in the image, below 256: byte forms).
constexpr int32_t X_ADDRESS = 0x10, Y_ADDRESS = 0x14, S_ADDRESS = 0x20, T_ADDRESS = 0x80;
// With its declared size of 80, s runs from 0x20 to 0x6F, which leaves room before t at 0x80.
// S_SIZE also turns up in expected code, as the capacity of a substring whose bounds are computed
// and as the value of sizeof(s).
constexpr int32_t S_SIZE = 80, T_SIZE = 40;

// A copy of what one compilation left behind, taken before its text is released, so a test can
// still look at it after another compile() has reset the shared buffers.
struct Result {
    int32_t type;
    bool constant;
    int32_t value;
    // Filled by length, because a character set holds zero bytes that a C string copy would stop
    // at.
    std::string text;     // a constant string's text
    Bytes code;           // everything emitted
    std::string printed;  // the console
    int next_token;       // the token after the expression
    bool ended;           // a fatal message ended the run
};

// The compiler keeps its state in globals, so each compilation here rebuilds the source, code,
// fixup and temporary state, while symbols declared by a test stay for its later compilations.
// Outside a trapped parse, a request to end the program aborts the test run.
class ExprTest : public CompilerTest {
protected:
    void SetUp() override {
        CompilerTest::SetUp();
        plat_state.exit_hook = unexpected_end;
    }

    // `text` is the whole source (file index 0), its first token read, the code buffer
    // empty, a body of the given context begun.
    void source(const char* file, const char* text, CodeContext context) {
        // The previous text has to go first, so that the new one opens as file index 0 again.
        close_sources();
        open_source(text, file);
        // Names file 0 as the one last announced, so the expected messages can begin directly with
        // "Error" or "Warning" and need no file heading.
        diag_state.last_header_file = 0;
        code_init();
        fix_init();
        temp_init();
        code_set_context(context);
        temp_body_start();
        // The parser works from the current token, so one has to be loaded before an entry point
        // is called.
        lex_next_token();
        // Cleared last, so whatever opening the file and reading its first token printed is not
        // counted as output of the expression.
        trap_output.clear();
    }

    // Stands in the exit hook whenever no exit is expected. It shows the exit code and the
    // messages collected so far, then aborts, so a fatal message in a directly called entry point
    // cannot pass unnoticed.
    static void unexpected_end(int code) {
        std::fprintf(stderr, "the run ended with %d: %s\n", code, trap_output.c_str());
        std::abort();
    }

    // A global variable, initialized unless said otherwise.
    Symbol* global(const char* name, int32_t type, int32_t address, int32_t size = 0,
                   uint32_t flags = SYM_INITIALIZED | SYM_DEFINED) {
        // With the default flags a read prints no warning 1101; a test that wants the warning
        // passes 0 as flags.
        Symbol* s = global_symbol(name, KIND_VARIABLE, type, address, flags);
        s->size = size;
        return s;
    }

    // Once per test is enough: source() does not touch the symbol tables, so these four remain
    // visible to every later compile() of the same test.
    void declare_variables() {
        global("x", TYPE_INTEGER, X_ADDRESS);
        global("y", TYPE_INTEGER, Y_ADDRESS);
        global("s", TYPE_STRING, S_ADDRESS, S_SIZE);
        global("t", TYPE_STRING, T_ADDRESS, T_SIZE);
    }

    // Compiles `text` (one expression) from a source file of that name, in a context.
    Result compile(const char* text, CodeContext context = CTX_PROC, const char* file = "test.s") {
        source(file, text, context);
        ExprValue e{};
        // A value that stands for "no exit happened"; Result.ended is true when the trap has
        // replaced it.
        trap_exit_code = -1;
        // The trapping hook is in place just for the parse. A fatal message then comes back here
        // instead of ending the test program, and the strict hook is restored right afterwards.
        plat_state.exit_hook = trap_exit;
        RUN_TRAPPED(expr_parse(&e));
        plat_state.exit_hook = unexpected_end;
        Result r{e.type, e.is_constant != 0, e.value, {}, {}, trap_output, cur_token.code,
                 trap_exit_code != -1};
        // The text must be copied before expr_release_text() below gives it up. The explicit size
        // keeps embedded zero bytes.
        if (e.is_constant && e.type == EXPR_STRING && e.text) r.text.assign(e.text, size_t(e.size));
        // The bytes are taken as emitted: jump operands still hold their placeholders, since
        // nothing here resolves the fixups.
        r.code.assign(code_state.code_buf, code_state.code_buf + code_state.code_pos);
        expr_release_text(&e);
        return r;
    }
};

// Takes ints so that opcodes, addresses, characters and masked numbers mix without narrowing
// errors; each keeps its low 8 bits.
Bytes bytes(std::initializer_list<int> list) {
    Bytes b;
    for (int v : list) b.push_back(uint8_t(v));
    return b;
}

// A string literal in a body: LDLITSTR, 16-bit length, text.
Bytes literal(const std::string& text) {
    // The length is stored low byte first: "abcde" becomes LDLITSTR, 5, 0 and the five characters.
    Bytes b;
    b.push_back(LDLITSTR);
    b.push_back(uint8_t(text.size()));
    b.push_back(uint8_t(text.size() >> 8));
    for (char c : text) b.push_back(uint8_t(c));
    return b;
}

// Lets a case place literal() results between plain opcode lists and still compare one flat byte
// sequence.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// ---- Literals and folding ----

struct ConstantCase {
    const char* text;
    int32_t value;
    int32_t type;
    Bytes code;
};

// The literal's form follows the folded value: LDZERO or LDONE, one signed byte for -128 to 127,
// two bytes for -32768 to 32767, otherwise four. The type is separate from it: plain 1 is
// EXPR_BOOLEAN, while +1 emits the same LDONE but is EXPR_INTEGER.
TEST_F(ExprTest, IntegerConstantsFoldToTheirShortestLiteral) {
    // Some cases fix precedence and overflow. In "2 shl 3 + 1" the sum binds tighter, giving 2 shl
    // 4 = 32. Division truncates toward zero, so -7 / 2 is -3. Shift counts wrap at 32, so 40 acts
    // as 8 would only if unwrapped bits were kept; here 1 shl 32 gives 1. 65535 * 65537 is
    // 4294967295, which wraps to -1. INT_MIN / -1 has no 32-bit quotient and must stay INT_MIN; a
    // plain C++ division would be undefined there.
    const ConstantCase cases[] = {
        {"0", 0, EXPR_BOOLEAN, {LDZERO}},
        {"1", 1, EXPR_BOOLEAN, {LDONE}},
        {"2", 2, EXPR_INTEGER, {LDLITBYTE, 2}},
        {"-128", -128, EXPR_INTEGER, {LDLITBYTE, 0x80}},
        {"128", 128, EXPR_INTEGER, {LDLITINT, 0x80, 0x00}},
        {"-32768", -32768, EXPR_INTEGER, {LDLITINT, 0x00, 0x80}},
        {"32768", 32768, EXPR_INTEGER, {LDLITLONG, 0x00, 0x80, 0x00, 0x00}},
        {"1 + 2 * 3", 7, EXPR_INTEGER, {LDLITBYTE, 7}},
        {"(1 + 2) * 3", 9, EXPR_INTEGER, {LDLITBYTE, 9}},
        {"10 - 2 - 3", 5, EXPR_INTEGER, {LDLITBYTE, 5}},
        {"2 shl 3 + 1", 32, EXPR_INTEGER, {LDLITBYTE, 32}},
        {"-7 / 2", -3, EXPR_INTEGER, {LDLITBYTE, 0xFD}},
        {"-7 mod 2", -1, EXPR_INTEGER, {LDLITBYTE, 0xFF}},
        {"1 shl 32", 1, EXPR_INTEGER, {LDONE}},
        {"1 shl 40", 1, EXPR_INTEGER, {LDONE}},
        {"1 shl 31", INT_MIN, EXPR_INTEGER, {LDLITLONG, 0, 0, 0, 0x80}},
        {"1 shl -1", INT_MIN, EXPR_INTEGER, {LDLITLONG, 0, 0, 0, 0x80}},
        {"-8 shr 1", -4, EXPR_INTEGER, {LDLITBYTE, 0xFC}},
        {"(1 shl 31) / -1", INT_MIN, EXPR_INTEGER, {LDLITLONG, 0, 0, 0, 0x80}},
        {"65535 * 65537", -1, EXPR_INTEGER, {LDLITBYTE, 0xFF}},
        {"not 5", 0, EXPR_BOOLEAN, {LDZERO}},
        {"~0", -1, EXPR_INTEGER, {LDLITBYTE, 0xFF}},
        {"+1", 1, EXPR_INTEGER, {LDONE}},
        {"3 > 2", 1, EXPR_BOOLEAN, {LDONE}},
        {"3 <> 3", 0, EXPR_BOOLEAN, {LDZERO}},
        {"6 & 3 | 8 ^ 1", 11, EXPR_INTEGER, {LDLITBYTE, 11}},
        {"2 and 3", 1, EXPR_BOOLEAN, {LDONE}},
        {"0 or 0", 0, EXPR_BOOLEAN, {LDZERO}},
        {"1 < 2 and 2 < 1 or 1", 1, EXPR_BOOLEAN, {LDONE}},
    };
    for (const ConstantCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
        // Reaching the end of the text shows that the whole expression was consumed, not just a
        // valid beginning of it.
        EXPECT_EQ(r.next_token, TOK_EOF) << c.text;
    }
}

// The warning is reported where the fold happens: at the token after the right operand.
TEST_F(ExprTest, ConstantDivisionByZeroWarnsAndGivesZero) {
    // In the second case column 9 is the plus sign, the token after the zero. The remainder counts
    // as 0 and folding goes on, so the result is 0 + 1 = 1.
    struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"7 / 0", "Warning 1103  (1,6)      Division by zero\n"},
        {"7 mod 0 + 1", "Warning 1103  (1,9)      Division by zero\n"},
    };
    for (const auto& c : cases) {
        Result r = compile(c.text);
        EXPECT_TRUE(r.constant) << c.text;
        // The first case leaves 0 and the second 1, so the expected opcode is chosen by the folded
        // value.
        EXPECT_EQ(r.code, r.value ? bytes({LDONE}) : bytes({LDZERO})) << c.text;
        EXPECT_EQ(r.printed, c.printed) << c.text;
        EXPECT_FALSE(r.ended) << c.text;
    }
}

TEST_F(ExprTest, FoldedAndLeavesNoJumpBehind) {
    // Computed operands of "and" need a conditional jump between them. With two constants that
    // jump and its fixup record must both disappear, leaving the single byte LDZERO; a leftover
    // record would later patch code that is no longer a jump.
    compile("1 and 0");
    EXPECT_EQ(fix_state.tables[FIX_JUMPS].count, 0);
    EXPECT_EQ(code_state.code_pos, 1);
}

TEST_F(ExprTest, AssignIsNoOperation) {
    // In a .s source "=" does not compare and does not assign inside an expression. Two constants
    // get their own message, while a computed left side ends the run with 2333. Both are noticed
    // after the right operand, at column 6.
    Result r = compile("1 = 2");
    EXPECT_EQ(r.printed, "Error   2347  (1,6)      Invalid constant operator\n");
    declare_variables();
    r = compile("x = 2");
    EXPECT_EQ(r.printed, "Error   2333  (1,6)      invalid operation\n");
    EXPECT_TRUE(r.ended);
}

// ---- Computed integers and the look-back peepholes ----

struct CodeCase {
    const char* text;
    Bytes code;
    int32_t type;
};

// Each rule rewrites code already emitted: adding constant 1 becomes INC, adding 0 vanishes, and a
// second negation removes the first. The order of operands matters, because "1 + x" has its
// constant pushed before x is loaded and stays a full ADD.
TEST_F(ExprTest, ComputedIntegersUseTheLookBackRules) {
    declare_variables();
    const uint8_t LDX[] = {LDGLBINTB, X_ADDRESS};
    // Comparing with 0 gives LNOT, or nothing at all for "<>", and keeps the type EXPR_INTEGER. "x
    // <> 0" therefore leaves x itself, for example 7, and not 1. Other comparisons yield
    // EXPR_BOOLEAN.
    const CodeCase cases[] = {
        {"x + 1", {LDX[0], LDX[1], OP_INC}, EXPR_INTEGER},
        {"x - 1", {LDX[0], LDX[1], OP_DEC}, EXPR_INTEGER},
        {"x - 0", {LDX[0], LDX[1]}, EXPR_INTEGER},
        {"x + (2 - 2)", {LDX[0], LDX[1]}, EXPR_INTEGER},
        {"x == 0", {LDX[0], LDX[1], OP_LNOT}, EXPR_INTEGER},
        {"x <> 0", {LDX[0], LDX[1]}, EXPR_INTEGER},
        {"x + 2", {LDX[0], LDX[1], PUSH, LDLITBYTE, 2, OP_ADD}, EXPR_INTEGER},
        {"1 + x", {PUSHONE, LDX[0], LDX[1], OP_ADD}, EXPR_INTEGER},
        {"x * y", {LDX[0], LDX[1], PUSH, LDGLBINTB, Y_ADDRESS, OP_MUL}, EXPR_INTEGER},
        {"x < 5", {LDX[0], LDX[1], PUSH, LDLITBYTE, 5, OP_LT}, EXPR_BOOLEAN},
        {"x == y", {LDX[0], LDX[1], PUSH, LDGLBINTB, Y_ADDRESS, OP_EQ}, EXPR_BOOLEAN},
        {"~~x", {LDX[0], LDX[1]}, EXPR_INTEGER},
        {"- -x", {LDX[0], LDX[1]}, EXPR_INTEGER},
        {"-x", {LDX[0], LDX[1], OP_NEG}, EXPR_INTEGER},
        {"not x", {LDX[0], LDX[1], OP_LNOT}, EXPR_INTEGER},
        {"x + y * 2",
         {LDX[0], LDX[1], PUSH, LDGLBINTB, Y_ADDRESS, PUSH, LDLITBYTE, 2, OP_MUL, OP_ADD},
         EXPR_INTEGER},
        {"x shl 1 + 1", {LDX[0], LDX[1], PUSH, LDLITBYTE, 2, OP_SHL}, EXPR_INTEGER},
    };
    for (const CodeCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_FALSE(r.constant) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
}

TEST_F(ExprTest, AndJumpsOverTheRightOperand) {
    declare_variables();
    Result r = compile("x and y");
    // JF's operand waits for the body's resolution; its record lands after the right operand.
    EXPECT_EQ(r.code, bytes({LDGLBINTB, X_ADDRESS, OP_JF, 2, 0, LDGLBINTB, Y_ADDRESS}));
    EXPECT_EQ(r.type, EXPR_INTEGER);
    // A record's origin is the position of the jump's operand, not of its opcode: x takes bytes 0
    // and 1, JF is at 2 and its operand at 3. The destination 7 is the first byte after the load
    // of y at 5 and 6.
    const FixTable& jumps = fix_state.tables[FIX_JUMPS];
    ASSERT_EQ(jumps.count, 1);
    EXPECT_EQ(jumps.items[0].origin, 3);
    EXPECT_EQ(jumps.items[0].dest, 7);
    // Two boolean sides keep the result boolean, whereas the two integers above gave an integer.
    r = compile("x < 1 or y > 2");
    EXPECT_EQ(r.type, EXPR_BOOLEAN);
}

TEST_F(ExprTest, ReadingAVariableBeforeAssignmentWarns) {
    // Flags of 0 leave out SYM_INITIALIZED, which is what triggers the warning. Its column is that
    // of the name, not of the operator.
    global("fresh", TYPE_INTEGER, X_ADDRESS, 0, 0);
    Result r = compile("1 + fresh");
    EXPECT_EQ(r.printed,
              "Warning 1101  (1,5)      Variable 'fresh' possibly used before initialization\n");
}

TEST_F(ExprTest, OperandOfTheWrongClassIsAMismatchAtThatOperand) {
    // The left operand, or the unary operator, decides which class is expected. The message points
    // at the operand that breaks it: s at column 5, or column 1 for "-s", where the operand starts
    // with its sign.
    declare_variables();
    Result r = compile("x + s");
    EXPECT_EQ(r.printed, "Error   2302  (1,5)      type mismatch error\n");
    r = compile("-s");
    EXPECT_EQ(r.printed, "Error   2302  (1,1)      type mismatch error\n");
    r = compile("s + 1");
    EXPECT_EQ(r.printed, "Error   2302  (1,5)      type mismatch error\n");
}

TEST_F(ExprTest, UnknownNamesAndOperands) {
    // A key definition is a known symbol but has no value, so it must be refused with a message
    // different from the one for an unknown name.
    sym_insert(&sym_state.global, "lbl", SYM_CREATE_GLOBAL, 0, 1, 1).sym->kind = KIND_KEYDEF;
    Result r = compile("nothing");
    EXPECT_EQ(r.printed, "Error   2335  (1,1)      Undefined symbol 'nothing' encountered\n");
    EXPECT_EQ(r.type, EXPR_NONE);
    r = compile("lbl");
    EXPECT_EQ(r.printed, "Error   2328  (1,1)      Invalid use of identifier 'lbl'\n");
    r = compile(")");
    EXPECT_EQ(r.printed, "Error   2204  (1,1)      Unknown operand ')'\n");
    // The token that is no operand is left unread, so the caller can still find its closing
    // parenthesis.
    EXPECT_EQ(r.next_token, TOK_RPAREN);
}

// ---- Strings ----

TEST_F(ExprTest, ConstantStringsJoinWithoutATemporary) {
    Result r = compile("\"ab\" + \"cd\" + \"e\"");
    EXPECT_TRUE(r.constant);
    EXPECT_EQ(r.text, "abcde");
    EXPECT_EQ(r.code, literal("abcde"));
    // Both counters matter: temp_used shows that nothing is held now, and temp_max that no frame
    // space was ever asked for in this body.
    EXPECT_EQ(temp_state.now.temp_used, 0);
    EXPECT_EQ(temp_state.now.temp_max, 0);
    // At top level the text is string data: no opcode.
    r = compile("\"ab\" + \"c\"", CTX_TOP_LEVEL);
    EXPECT_EQ(r.text, "abc");
    // The 16-bit length and the characters remain; LDLITSTR is what the top-level form leaves out.
    EXPECT_EQ(r.code, bytes({3, 0, 'a', 'b', 'c'}));
}

TEST_F(ExprTest, AChainBuildsInOneTemporary) {
    declare_variables();
    // The first piece is copied by STSTR and the later ones appended in place, so one buffer
    // serves the whole chain. The one-character literal at the end is appended as a character with
    // CATCHR, without building a string.
    Result r = compile("s + \"ab\" + t + \"c\"");
    EXPECT_FALSE(r.constant);
    EXPECT_EQ(r.type, EXPR_STRING);
    // The bytes 0xFF, 0xFE are the frame offset -257, low byte first: 255 characters and the two
    // bytes of their length.
    EXPECT_EQ(r.code, join({{LDGLBADDR, S_ADDRESS, 0, PUSH, LDLOCADDR, 0xFF, 0xFE, SWAP, STSTR,
                             255, PUSH},
                            literal("ab"),
                            {CATSTR, 255, PUSH, LDGLBADDR, T_ADDRESS, 0, CATSTR, 255, PUSH,
                             LDLITBYTE, 'c', CATCHR, 255}}));
    EXPECT_EQ(temp_state.now.temp_max, 257);
}

// Pairs a source text with an expected constant; the configuration numbers further down use it as
// well.
struct CompareCase {
    const char* text;
    int32_t value;
};

TEST_F(ExprTest, ConstantTextsCompareByteByByte) {
    // Characters count as unsigned: 0xE9 is 233 and sorts after 'z' (122), where a signed char
    // would be -23 and sort before it. When one text is the beginning of the other, the shorter
    // one is smaller.
    const CompareCase cases[] = {
        {"\"abc\" < \"abd\"", 1}, {"\"ab\" < \"abc\"", 1},  {"\"abc\" < \"ab\"", 0},
        {"\"abc\" == \"abc\"", 1}, {"\"b\" > \"abc\"", 1},   {"\"\xe9\" > \"z\"", 1},
        {"\"ab\" <> \"ab\"", 0},  {"\"ab\" >= \"ab\"", 1}, {"\"ab\" <= \"aa\"", 0},
    };
    for (const CompareCase& c : cases) {
        Result r = compile(c.text, CTX_TOP_LEVEL);
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.type, EXPR_BOOLEAN) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        // Top level would store the texts as data, so this also shows that both operands were
        // taken back and just the result was emitted.
        EXPECT_EQ(r.code, c.value ? bytes({LDONE}) : bytes({LDZERO})) << c.text;
    }
}

TEST_F(ExprTest, ComputedComparisonsPickIntegerOrStringInstructions) {
    declare_variables();
    // With a character on the left, its code is already out before the right side turns out to be
    // a string. The first SWAP saves the address of s on the stack, the literal replaces the
    // character, and the second SWAP restores the operand order. The one-character temporary sits
    // at 0xFD, 0xFF, or -3: two length bytes and one character.
    const CodeCase cases[] = {
        // a one-character literal against chr(): two characters, integer comparison
        {"\"a\" == chr(x)", {LDLITBYTE, 'a', PUSH, LDGLBINTB, X_ADDRESS, OP_EQ}, EXPR_BOOLEAN},
        {"s < \"abc\"", join({{LDGLBADDR, S_ADDRESS, 0, PUSH}, literal("abc"), {OP_SLT}}),
         EXPR_BOOLEAN},
        // a character on the right becomes a string literal
        {"s == \"a\"", join({{LDGLBADDR, S_ADDRESS, 0, PUSH}, literal("a"), {OP_SEQ}}),
         EXPR_BOOLEAN},
        // a constant character on the left goes between two SWAPs as a string
        {"\"a\" <> s", join({{LDLITBYTE, 'a', PUSH, LDGLBADDR, S_ADDRESS, 0, SWAP}, literal("a"),
                             {SWAP, OP_SNE}}),
         EXPR_BOOLEAN},
        // a computed character on the right goes into a one-character temporary
        {"s >= chr(x)", {LDGLBADDR, S_ADDRESS, 0, PUSH, LDGLBINTB, X_ADDRESS, PUSH, LDLOCADDR,
                         0xFD, 0xFF, SWAP, STCHR, 1, OP_SGE},
         EXPR_BOOLEAN},
    };
    for (const CodeCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
}

TEST_F(ExprTest, NonComparisonBetweenStringsIsAMismatch) {
    // Both operands are strings, so neither is at fault by itself. The mismatch is found when the
    // operator is applied, and the column is 12, just after the second literal.
    Result r = compile("\"ab\" - \"cd\"", CTX_TOP_LEVEL);
    EXPECT_EQ(r.printed, "Error   2302  (1,12)     type mismatch error\n");
}

// ---- Substrings ----

// The address of s, pushed; then the start and count pushed; then the temporary.
Bytes substring(Bytes start_and_count, int capacity) {
    // The buffer needs two bytes more than its capacity, for the length. Capacity 3 gives offset
    // -5, written as 0xFB, 0xFF; capacity 0 still takes the two length bytes at -2.
    Bytes temp{LDLOCADDR, uint8_t(-(capacity + 2)), uint8_t(-(capacity + 2) >> 8),
               SUBSTR, uint8_t(capacity)};
    return join({{LDGLBADDR, S_ADDRESS, 0, PUSH}, start_and_count, temp});
}

TEST_F(ExprTest, SubstringForms) {
    declare_variables();
    // Constant bounds give the exact capacity: 2..4 gives 4 - 2 + 1 = 3, while the ranges 0..3 and
    // 5..3 give 0. With a computed bound the declared size of s is used. For x..y the start is
    // pushed twice, once as the start and once for the count, which is formed as -(x - y) + 1:
    // from 2 to 4 that is -(-2) + 1 = 3.
    const CodeCase cases[] = {
        {"s[2]", substring({LDLITBYTE, 2, PUSH, PUSHONE}, 1), EXPR_STRING},
        {"s[2:1]", substring({LDLITBYTE, 2, PUSH, PUSHONE}, 1), EXPR_STRING},
        {"s[2:3]", substring({LDLITBYTE, 2, PUSH, LDLITBYTE, 3, PUSH}, 3), EXPR_STRING},
        // the end is pushed as the count; the capacity cuts the copy to positions 2 to 4
        {"s[2..4]", substring({LDLITBYTE, 2, PUSH, LDLITBYTE, 4, PUSH}, 3), EXPR_STRING},
        {"s[0..3]", substring({PUSHZERO, LDLITBYTE, 3, PUSH}, 0), EXPR_STRING},
        {"s[5..3]", substring({LDLITBYTE, 5, PUSH, LDLITBYTE, 3, PUSH}, 0), EXPR_STRING},
        {"s[x:2]", substring({LDGLBINTB, X_ADDRESS, PUSH, LDLITBYTE, 2, PUSH}, S_SIZE),
         EXPR_STRING},
        {"s[x..y]", substring({LDGLBINTB, X_ADDRESS, PUSH, PUSH, LDGLBINTB, Y_ADDRESS, OP_SUB,
                               OP_NEG, OP_INC, PUSH},
                              S_SIZE),
         EXPR_STRING},
        // a constant start of 1 is pushed directly, and again for the count
        {"s[1..y]", substring({PUSHONE, PUSHONE, LDGLBINTB, Y_ADDRESS, OP_SUB, OP_NEG, OP_INC,
                               PUSH},
                              S_SIZE),
         EXPR_STRING},
    };
    for (const CodeCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
        EXPECT_EQ(r.next_token, TOK_EOF) << c.text;
    }
}

// ---- Membership ----

TEST_F(ExprTest, InTestsValuesAndRanges) {
    declare_variables();
    Result r = compile("x in 1, 3..5");
    // As a signed byte this is frame offset -4.
    const uint8_t SLOT = 0xFC;   // the 4-byte slot below an empty frame
    // x is evaluated once and reloaded from the slot for later tests. A range is two negated LT
    // tests: with x = 4, 4 < 3 fails and 5 < 4 fails, so both LNOTs give 1. With x = 2 the first
    // LNOT gives 0 and JF leaves with it, skipping the upper bound.
    EXPECT_EQ(r.code, bytes({LDGLBINTB, X_ADDRESS, STLOCINTB, SLOT,          //  0 x into the slot
                             PUSH, LDONE, OP_EQ,                             //  4 x == 1
                             OP_JT, 2, 0,                                    //  7 found
                             LDLOCINTB, SLOT, PUSH, LDLITBYTE, 3, OP_LT,     // 10 x < 3
                             OP_LNOT, OP_JF, 2, 0,                           // 16 not: skip
                             LDLOCINTB, SLOT, PUSH, LDLITBYTE, 5, SWAP,      // 20 5 < x
                             OP_LT, OP_LNOT}));                              // 26
    EXPECT_EQ(r.type, EXPR_BOOLEAN);
    const FixTable& jumps = fix_state.tables[FIX_JUMPS];
    ASSERT_EQ(jumps.count, 2);
    EXPECT_EQ(jumps.items[0].origin, 8);    // JT: leaves the list
    EXPECT_EQ(jumps.items[0].dest, 28);
    EXPECT_EQ(jumps.items[1].origin, 18);   // JF: skips the upper bound
    EXPECT_EQ(jumps.items[1].dest, 28);
    // The slot must be given back once the expression ends, or each further "in" would enlarge the
    // frame.
    EXPECT_EQ(temp_state.now.temp_base, 0);
}

TEST_F(ExprTest, InOfStringsUsesStringComparisons) {
    declare_variables();
    Result r = compile("s in \"ab\", t");
    // The slot keeps the address of s, not its text, so the same 4-byte store and load serve
    // strings too.
    EXPECT_EQ(r.code, join({{LDGLBADDR, S_ADDRESS, 0, STLOCINTB, 0xFC, PUSH}, literal("ab"),
                            {OP_SEQ, OP_JT, 2, 0, LDLOCINTB, 0xFC, PUSH, LDGLBADDR, T_ADDRESS, 0,
                             OP_SEQ}}));
    // The tested value sets the class for the whole list; the number at column 6 does not fit a
    // string.
    r = compile("s in 1");
    EXPECT_EQ(r.printed, "Error   2302  (1,6)      type mismatch error\n");
}

// ---- Intrinsic forms ----

TEST_F(ExprTest, ColorAttributes) {
    // The background counts times 16: bright white is 15 and blue is 1, giving 15 + 16 = 31. Blink
    // adds 128 to red's 4. The result 132 no longer fits a signed byte, hence LDLITINT. Color
    // words are matched without regard to case.
    const ConstantCase cases[] = {
        {"color(bright white on blue)", 31, EXPR_INTEGER, {LDLITBYTE, 31}},
        {"color(blink red)", 132, EXPR_INTEGER, {LDLITINT, 132, 0}},
        {"color(blink intense red)", 132, EXPR_INTEGER, {LDLITINT, 132, 0}},
        {"COLOR(Yellow ON Black)", 6, EXPR_INTEGER, {LDLITBYTE, 6}},
    };
    for (const ConstantCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
    Result r = compile("color(purple on red)");
    EXPECT_EQ(r.printed, "Error   2335  (1,7)      Undefined symbol 'purple' encountered\n");
}

TEST_F(ExprTest, AbsAscChrAndLength) {
    declare_variables();
    // length() of a number or character is known from its type or symbol, so the result is
    // constant even when the argument is computed. The argument's code must then be withdrawn:
    // "length(x + 1)" emits just the literal 4. asc() takes the first character, 'H' or 72 in
    // "Hi".
    const ConstantCase constants[] = {
        {"abs(-5)", 5, EXPR_INTEGER, {LDLITBYTE, 5}},
        {"chr(65)", 65, EXPR_CHARACTER, {LDLITBYTE, 65}},
        {"asc(\"A\")", 65, EXPR_INTEGER, {LDLITBYTE, 65}},
        {"asc(\"Hi\")", 72, EXPR_INTEGER, {LDLITBYTE, 72}},
        {"length(\"abc\")", 3, EXPR_INTEGER, {LDLITBYTE, 3}},
        {"length(chr(x))", 1, EXPR_INTEGER, {LDONE}},
        {"length(x + 1)", 4, EXPR_INTEGER, {LDLITBYTE, 4}},
        {"length(x)", 0, EXPR_INTEGER, {LDZERO}},
        {"sizeof(s)", S_SIZE, EXPR_INTEGER, {LDLITBYTE, S_SIZE}},
        {"abs(-5) + length(\"ab\")", 7, EXPR_INTEGER, {LDLITBYTE, 7}},
    };
    for (const ConstantCase& c : constants) {
        Result r = compile(c.text);
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
    // A string begins with its two length bytes, so asc(s) steps the address by two INCs before
    // LDCHR reads the first character.
    const CodeCase computed[] = {
        {"abs(x)", {LDGLBINTB, X_ADDRESS, OP_ABS}, EXPR_INTEGER},
        {"length(s)", {LDGLBADDR, S_ADDRESS, 0, OP_STRLEN}, EXPR_INTEGER},
        {"asc(s)", {LDGLBADDR, S_ADDRESS, 0, OP_INC, OP_INC, OP_LDCHR}, EXPR_INTEGER},
        {"max(x, y)", {LDGLBINTB, X_ADDRESS, PUSH, LDGLBINTB, Y_ADDRESS, OP_MAX}, EXPR_INTEGER},
        {"min(x, 0)", {LDGLBINTB, X_ADDRESS, PUSH, LDZERO, OP_MIN}, EXPR_INTEGER},
    };
    for (const CodeCase& c : computed) {
        Result r = compile(c.text);
        EXPECT_FALSE(r.constant) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
}

TEST_F(ExprTest, IntrinsicArgumentErrors) {
    declare_variables();
    // The integers are declared with size 0, which is why sizeof(x) has no answer. Columns differ
    // with the moment of checking: chr(256) is reported at its argument, asc("") after the closing
    // parenthesis, and sizeof(3) prints two messages at the same place.
    struct ErrorCase {
        const char* text;
        const char* printed;
    } cases[] = {
        {"chr(256)", "Error   2340  (1,5)      constant out of range\n"},
        {"abs(s)", "Error   2302  (1,5)      type mismatch error\n"},
        {"asc(x)", "Error   2302  (1,5)      type mismatch error\n"},
        {"asc(\"\")", "Error   2333  (1,8)      syntax error\n"},
        {"sizeof(x)", "Error   2222  (1,8)      Size of 'x' not known\n"},
        {"sizeof(later)", "Error   2221  (1,8)      'later' not yet declared\n"},
        {"sizeof(3)",
         "Error   2221  (1,8)      '3' not yet declared\n"
         "Error   2336  (1,8)      Variable or Menu identifier expected\n"},
        {"tabset(s)", "Error   2212  (1,9)      constant string required\n"},
        {"chrset(\"z-a\")", "Error   2206  (1,8)      Invalid Character Set\n"},
    };
    for (const ErrorCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_EQ(r.printed, c.printed) << c.text;
    }
}

TEST_F(ExprTest, CharacterSetsFoldToThirtyTwoBytes) {
    declare_variables();
    Result r = compile("chrset(\"a-c\\d048\")");
    ASSERT_TRUE(r.constant);
    ASSERT_EQ(r.text.size(), 32u);
    // Character n is bit n % 8 of byte n / 8. The letters a to c are 97 to 99, so byte 12 gets
    // bits 1 to 3, or 0x0E; \d048 is character 48, bit 0 of byte 6.
    std::string expected(32, '\0');
    expected[97 / 8] = char((1 << (97 % 8)) | (1 << (98 % 8)) | (1 << (99 % 8)));
    expected[48 / 8] = char(1 << (48 % 8));
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.code, literal(expected));

    r = compile("tabset(\"8 16\")");
    expected.assign(32, '\0');
    expected[1] = 1;   // bit 8
    expected[2] = 1;   // bit 16
    EXPECT_EQ(r.text, expected);

    // A computed text is converted when the macro runs: ChrSet into a 32-byte temporary.
    r = compile("chrset(s)");
    EXPECT_FALSE(r.constant);
    // The bytes 0xDE, 0xFF are offset -34: 32 set bytes and two for the length. Of the procedure
    // number 854 the last byte holds the remainder 86.
    EXPECT_EQ(r.code, bytes({LDGLBADDR, S_ADDRESS, 0, PUSH, LDLOCADDR, 0xDE, 0xFF, SWAP,
                             OP_PUSHSTR, 250, 854 % 256}));
}

TEST_F(ExprTest, StrFoldsOnlyInInternalSources) {
    Result r = compile("str(255, 16)", CTX_PROC, "test.s");
    EXPECT_FALSE(r.constant);
    // buffer, n, PUSHLONG, base, PUSHINT, Str (780)
    EXPECT_EQ(r.code, bytes({LDLOCADDR, 0xFF, 0xFE, PUSH, LDLITINT, 255, 0, OP_PUSHLONG,
                             LDLITBYTE, 16, OP_PUSHINT, 250, 780 % 256}));
    r = compile("str(5)", CTX_PROC, "test.s");
    // An omitted base is passed as 0 instead of being filled in by the compiler.
    EXPECT_EQ(r.code, bytes({LDLOCADDR, 0xFF, 0xFE, PUSH, LDLITBYTE, 5, OP_PUSHLONG, LDZERO,
                             OP_PUSHINT, 250, 780 % 256}));

    struct StrCase {
        const char* text;
        const char* digits;
    } cases[] = {
        {"str(255, 16)", "ff"}, {"str(-42)", "-42"}, {"str(5, 2)", "101"},
        {"str(-1, 16)", "ffffffff"}, {"str(0)", "0"},
    };
    // The .si name is what switches folding on. Base 10 keeps the sign, while base 16 shows the
    // 32-bit pattern, so -1 becomes "ffffffff". A folded text needs no result buffer, hence
    // temp_max 0.
    for (const StrCase& c : cases) {
        r = compile(c.text, CTX_PROC, "test.si");
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.text, c.digits) << c.text;
        EXPECT_EQ(r.code, literal(c.digits)) << c.text;
        EXPECT_EQ(temp_state.now.temp_max, 0) << c.text;
    }
}

TEST_F(ExprTest, KeyNamesAndKeyLiterals) {
    declare_variables();
    // A constant code's name is known now: a string literal of that text.
    Result r = compile("keyname(<F1>)");
    EXPECT_TRUE(r.constant);
    EXPECT_EQ(r.text, "F1");
    EXPECT_EQ(r.code, literal("F1"));
    r = compile("keyname(0)", CTX_TOP_LEVEL);
    // Code 0 has an empty name. At top level that is a string of length 0, so just the two length
    // bytes appear.
    EXPECT_EQ(r.code, bytes({0, 0}));
    // A computed code: PUSHINT, a result buffer, KeyName (833).
    r = compile("keyname(x)");
    EXPECT_FALSE(r.constant);
    EXPECT_EQ(r.code, bytes({LDGLBINTB, X_ADDRESS, OP_PUSHINT, LDLOCADDR, 0xFF, 0xFE, PUSH, 250,
                             833 % 256}));
    // A key literal in an expression is its 16-bit code, a constant; grey keys are loaded
    // as the unsigned 16-bit number, and fold with it.
    int32_t escape = key_parse("Escape").code;
    int32_t grey = key_parse("Grey Enter").code;
    // Guards the expectation below: a code of 0x8000 or more does not fit a signed 16-bit literal,
    // so it needs LDLITLONG with zero upper bytes to stay positive.
    ASSERT_GE(grey, 0x8000);
    r = compile("x == <Escape>");
    EXPECT_EQ(r.code, bytes({LDGLBINTB, X_ADDRESS, PUSH, LDLITINT, uint8_t(escape),
                             uint8_t(escape >> 8), OP_EQ}));
    r = compile("<Grey Enter> + 0");
    EXPECT_TRUE(r.constant);
    EXPECT_EQ(r.value, grey);
    EXPECT_EQ(r.code, bytes({LDLITLONG, uint8_t(grey), uint8_t(grey >> 8), 0, 0}));
}

TEST_F(ExprTest, ConfigurationNumbersInInternalSources) {
    // These words stand for fixed numbers and are matched without regard to case, as "blockattr"
    // shows.
    const CompareCase cases[] = {
        {"cfgint(StartupVideoMode)", 73}, {"cfgint(blockattr)", 2}, {"cfgstr(DosCmdLine)", 1},
    };
    for (const CompareCase& c : cases) {
        Result r = compile(c.text, CTX_PROC, "test.si");
        EXPECT_TRUE(r.constant) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
    Result r = compile("cfgint(Nonsense)", CTX_PROC, "test.si");
    EXPECT_EQ(r.printed, "Error   2336  (1,8)      configuration variable expected\n");
    // Outside .si sources the words are no operands.
    r = compile("cfgint(BlockAttr)");
    EXPECT_EQ(r.printed, "Error   2204  (1,1)      Unknown operand 'cfgint'\n");
}

// ---- Named constants, parameters and arrays ----

TEST_F(ExprTest, NamedConstantsFoldLikeLiterals) {
    // A named constant has no storage: its value lives in the symbol, and SYM_NO_ADDRESS says
    // there is nothing to load from.
    Symbol* ten = global("Ten", TYPE_INTEGER, SYM_NO_ADDRESS, 0, SYM_CONSTANT | SYM_INITIALIZED);
    ten->value = 10;
    // SYM_INITIALIZED is left out on purpose, so the empty output checked below means something.
    Symbol* hello = global("Hello", TYPE_STRING, SYM_NO_ADDRESS, 2, SYM_CONSTANT);
    // Three bytes for a size of 2: the closing zero is stored but not counted.
    hello->text = static_cast<char*>(mem_allocate(3));   // the symbol table owns it
    std::memcpy(hello->text, "hi", 3);
    Result r = compile("Ten * 2 + True");
    EXPECT_TRUE(r.constant);
    // True counts as 1, so the sum is 10 * 2 + 1 = 21.
    EXPECT_EQ(r.value, 21);
    EXPECT_EQ(r.code, bytes({LDLITBYTE, 21}));
    r = compile("Hello + \"!\"");
    EXPECT_TRUE(r.constant);
    EXPECT_EQ(r.text, "hi!");
    EXPECT_EQ(r.code, literal("hi!"));
    EXPECT_EQ(r.printed, "");   // a constant needs no initialization
    EXPECT_STREQ(hello->text, "hi");   // the symbol's text is not the descriptor's to free
}

// A local parameter as the procedure compiler declares it.
Symbol* parameter(const char* name, int32_t type, int32_t address) {
    // Goes into the local table, unlike global() above, because parameters belong to the procedure
    // body.
    Symbol* s = sym_insert(&sym_state.local, name, 0, 0, 1, 1).sym;
    s->kind = KIND_VARIABLE;
    s->type = type;
    s->address = address;
    s->flags = SYM_INITIALIZED | SYM_DEFINED;
    return s;
}

TEST_F(ExprTest, ParametersAreReachedThroughTheirSlots) {
    parameter("v", 0xC12, 12);    // var integer: the slot holds the address
    parameter("p", 0xC28, 20);    // var string: address at 20, capacity at 16
    parameter("q", 0x428, 24);    // string value parameter
    // Positive offsets are the caller's slots; temporaries lie below the frame at negative ones. A
    // var integer needs LDIND after its slot is loaded, while a string's slot already gives the
    // address the string instructions want. sizeof(p) is read from the capacity slot at run time,
    // so unlike sizeof(s) it is not constant.
    const CodeCase cases[] = {
        {"v + 1", {LDLOCINTB, 12, OP_LDIND, OP_INC}, EXPR_INTEGER},
        {"length(q)", {LDLOCINTB, 24, OP_STRLEN}, EXPR_INTEGER},
        {"sizeof(p)", {LDLOCINTB, 16}, EXPR_INTEGER},
        // a parameter may hold any string: the computed substring's capacity is 255
        {"p[v:2]", {LDLOCINTB, 20, PUSH, LDLOCINTB, 12, OP_LDIND, PUSH, LDLITBYTE, 2, PUSH,
                    LDLOCADDR, 0xFF, 0xFE, SUBSTR, 255},
         EXPR_STRING},
    };
    for (const CodeCase& c : cases) {
        Result r = compile(c.text);
        EXPECT_FALSE(r.constant) << c.text;
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
    }
}

TEST_F(ExprTest, InternalArraysAreIndexed) {
    Symbol* a = global("arr", TYPE_INTEGER | TYPE_ARRAY, 0x40);
    // The element count, used both as the 16-bit operand of ARRIDX and as the result of sizeof,
    // which counts elements and not bytes.
    a->count = 5;
    Result r = compile("arr[2] + 1", CTX_PROC, "test.si");
    // ARRIDX yields the element's address, so LDIND must follow before INC can work on the value.
    EXPECT_EQ(r.code, bytes({LDGLBADDR, 0x40, 0, PUSH, LDLITBYTE, 2, OP_ARRIDX, 5, 0, OP_LDIND,
                             OP_INC}));
    r = compile("sizeof(arr)", CTX_PROC, "test.si");
    EXPECT_EQ(r.value, 5);
    EXPECT_TRUE(r.constant);
}

TEST_F(ExprTest, SizeofAMenuReadsItsItemCount) {
    Symbol* m = sym_insert(&sym_state.global, "Pick", SYM_CREATE_GLOBAL, 0, 1, 1).sym;
    m->kind = KIND_MENU;
    m->address = 0;
    Result r = compile("sizeof(Pick)");
    EXPECT_EQ(r.printed, "Error   2221  (1,8)      'Pick' not yet declared\n");
    // A compiled menu keeps its item count in its fourth byte.
    m->flags |= SYM_DEFINED;
    m->address = 8;
    // compile() cannot be used here: it would empty the code buffer and the menu image with it.
    // The source is set up first, and the image is written afterwards.
    source("m.s", "sizeof(Pick)", CTX_PROC);
    code_fill(12, 0);
    // The menu starts at 8, so its fourth byte is at 8 + 3 = 11.
    code_patch_byte(11, 6);
    ExprValue e{};
    expr_parse(&e);
    EXPECT_TRUE(e.is_constant);
    EXPECT_EQ(e.value, 6);
    EXPECT_EQ(trap_output, "");
}

TEST_F(ExprTest, InternalAssignmentIsAValue) {
    declare_variables();
    // In a .si source "x = 3" inside an expression stores and leaves 3 in the accumulator.
    Result r = compile("(x = 3) + 1", CTX_PROC, "test.si");
    // The stored value is still in the accumulator, so the addition needs no reload of x.
    EXPECT_EQ(r.code, bytes({LDLITBYTE, 3, OP_STGLBINTB, X_ADDRESS, OP_INC}));
    EXPECT_EQ(r.type, EXPR_INTEGER);
    EXPECT_TRUE(expr_state.condition);   // a binary step followed the assignment
    r = compile("x = 3", CTX_PROC, "test.si");
    // The flag describes the latest expression, so it has to be read before the next compile()
    // replaces it.
    EXPECT_FALSE(expr_state.condition);  // the expression ended with an assignment
    EXPECT_EQ(r.printed, "");
}

// ---- iif ----

TEST_F(ExprTest, IifJumpsAroundItsBranches) {
    declare_variables();
    Result r = compile("iif(x, 1, 2)");
    // JF at 2 skips the first value and the JMP at 6, landing at 9; JMP lands at 11, after the
    // second value. Both operands are still placeholders. The result takes the type of the first
    // value, here the boolean literal 1.
    EXPECT_EQ(r.code, bytes({LDGLBINTB, X_ADDRESS, OP_JF, 2, 0, LDONE, OP_JMP, 2, 0, LDLITBYTE, 2}));
    EXPECT_EQ(r.type, EXPR_BOOLEAN);
    EXPECT_FALSE(r.constant);
    const FixTable& jumps = fix_state.tables[FIX_JUMPS];
    ASSERT_EQ(jumps.count, 2);
    EXPECT_EQ(jumps.items[0].dest, 9);    // JF: to the second value
    EXPECT_EQ(jumps.items[1].dest, 11);   // JMP: past it
    EXPECT_FALSE(fix_state.keep_value);
    // The condition's trailing LNOT becomes the jump's sense; a character value a string.
    r = compile("iif(not x, \"a\", s)");
    EXPECT_EQ(r.code, join({{LDGLBINTB, X_ADDRESS, OP_JT, 2, 0}, literal("a"),
                            {OP_JMP, 2, 0, LDGLBADDR, S_ADDRESS, 0}}));
    EXPECT_EQ(r.type, EXPR_STRING);
    r = compile("iif(x, 1, s)");
    // The first value fixes the class, so the message points at the second one, at column 11.
    EXPECT_EQ(r.printed, "Error   2302  (1,11)     type mismatch error\n");
}

// ---- defined ----

TEST_F(ExprTest, DefinedTellsWhetherANameIsASymbol) {
    declare_variables();
    // The word is made a keyword just for this compilation and removed before the checks, so other
    // tests can still read it as an ordinary name.
    lex_add_keyword("defined", TOK_DEFINED);
    Result r = compile("defined(x) * 2 + defined(nothing)", CTX_TOP_LEVEL);
    lex_remove_keyword("defined");
    EXPECT_TRUE(r.constant);
    // A known name counts as 1 and an unknown one as 0, without the usual message: 1 * 2 + 0 = 2.
    EXPECT_EQ(r.value, 2);
    EXPECT_EQ(r.printed, "");
}

// ---- Entry points ----

TEST_F(ExprTest, ConstantEntryRewindsAndRefusesComputedValues) {
    declare_variables();
    // The first call stops in front of x, so the second call starts with a variable. It must
    // return 0, take back the code it emitted for x and report the error at column 8 without
    // ending the run.
    source("c.s", "2 * 21 x", CTX_PROC);
    EXPECT_EQ(expr_constant(), 42);
    EXPECT_EQ(code_state.code_pos, 0);
    EXPECT_EQ(expr_constant(), 0);
    EXPECT_EQ(code_state.code_pos, 0);
    EXPECT_EQ(trap_output, "Error   2211  (1,8)      constant expression expected\n");
}

TEST_F(ExprTest, NumericAndStringOrNumericEntries) {
    declare_variables();
    source("n.s", "s", CTX_PROC);
    ExprValue e{};
    // The numeric entry point may end the run on a string, so it is trapped here; the calls after
    // it run under the strict hook again.
    plat_state.exit_hook = trap_exit;
    RUN_TRAPPED(expr_numeric(&e));
    plat_state.exit_hook = unexpected_end;
    EXPECT_EQ(trap_output, "Error   2336  (1,1)      numeric expression expected\n");
    source("n.s", "\"a\" (1)", CTX_PROC);
    // Remembered so the comparison covers just the bytes of this one call.
    int32_t start = code_state.code_pos;
    EXPECT_EQ(expr_string_or_numeric(&e), EXPR_STRING);   // the character became a string
    EXPECT_EQ(Bytes(code_state.code_buf + start, code_state.code_buf + code_state.code_pos),
              literal("a"));
    expr_release_text(&e);
    ExprPosition first{};
    EXPECT_EQ(expr_parenthesized(&e, &first), EXPR_BOOLEAN);
    // The recorded position is that of the first token inside the parentheses: "(" is at column 5
    // and the 1 at column 6.
    EXPECT_EQ(first.column, 6);
    EXPECT_EQ(trap_output, "");
}

}  // namespace
