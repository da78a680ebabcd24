// The built-in macro C source and header: members cut at public symbols and key
// definitions, byte lines of 12 with their separators, the texts exactly; and the members
// gathered from the symbol table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/opt.h"
#include "codegen/code.h"
#include "output/csrc.h"
#include "output/out.h"
#include "run_trap.h"
#include "symbols/sym.h"

namespace {

// Covers the C output in two halves that meet in CsrcInput. The compose tests build one from plain
// vectors and compare the texts csrc_compose leaves in csrc_state; the gathering tests fill the
// symbol table and code buffer and check the one csrc_gather_input returns. A member's start is an
// offset into its byte area, and the member runs to the next start or the area's end, with the
// bytes before the first going to a base array. Gathering must therefore deliver members in
// ascending order.
const std::string kSourceHead =
    "#include \"../local.h\"\r\n#include \"bind.h\"\r\n\r\nBindStuff bind_stuff = {\r\n";
const std::string kHeaderHead = "typedef struct {\r\n";
const std::string kHeaderTail = "} BindStuff;\r\n\r\nextern BindStuff bind_stuff;\r\n";

// Each byte equals its own offset (up to 255), so the expected text shows where a cut fell: a
// member starting at 17 must begin with 0x11.
std::vector<uint8_t> counting(int n) {
    std::vector<uint8_t> v(n);
    for (int i = 0; i < n; i++) v[i] = uint8_t(i);
    return v;
}

// Members are listed by ascending start, as composing expects them. The source text runs through
// the closing brace of the whole structure, as there is no common tail for it.
struct ComposeCase {
    const char* what;
    std::vector<uint8_t> code;
    std::vector<CsrcMember> code_members;
    std::vector<uint8_t> keys;
    std::vector<CsrcMember> key_members;
    std::string source;   // after the source head
    std::string header;   // between the header head and tail
};

// Sizes come from neighbouring starts: 30 bytes with members at 4 and 17 give a base of 4, then 17
// - 4 = 13 and 30 - 17 = 13. The two areas differ at their very end: a twelfth byte that is the
// last of the code image has no separator after it, while in the key data it keeps one.
TEST(Csrc, ComposeTable) {
    const ComposeCase cases[] = {
        {"no publics, no key definitions", {0x01, 0xAB, 0x97}, {}, {}, {},
         "{\r\n  0x01, 0xab, 0x97\r\n},\r\n{\r\n},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[3];\r\n    unsigned char KeyDefBase[0];\r\n"},
        {"an empty code image", {}, {}, {}, {}, "{\r\n},\r\n{\r\n},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[0];\r\n    unsigned char KeyDefBase[0];\r\n"},
        {"the image's last byte completes a line: no separator", counting(12), {}, {}, {},
         "{\r\n  0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b\r\n"
         "},\r\n{\r\n},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[12];\r\n    unsigned char KeyDefBase[0];\r\n"},
        {"two publics; a member of 13 bytes is a full line and one byte",
         counting(30), {{"First", 4}, {"Second", 17}}, {}, {},
         "{\r\n  0x00, 0x01, 0x02, 0x03\r\n},\r\n"
         "{\r\n  0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, \r\n"
         "  0x10\r\n},\r\n"
         "{\r\n  0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, \r\n"
         "  0x1d\r\n},\r\n"
         "{\r\n},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[4];\r\n    unsigned char First[13];\r\n"
         "    unsigned char Second[13];\r\n    unsigned char KeyDefBase[0];\r\n"},
        {"a public at the very start leaves an empty base", {0x97, 0x97}, {{"Main", 0}}, {}, {},
         "{\r\n},\r\n{\r\n  0x97, 0x97\r\n},\r\n{\r\n},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[0];\r\n    unsigned char Main[2];\r\n"
         "    unsigned char KeyDefBase[0];\r\n"},
        {"key data: a full line ends in a separator even at the end", {0x97}, {},
         counting(15), {{"Keys", 3}},
         "{\r\n  0x97\r\n},\r\n{\r\n  0x00, 0x01, 0x02\r\n},\r\n"
         "{\r\n  0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, \r\n"
         "},\r\n};\r\n",
         "    unsigned char BuiltInMacroBase[1];\r\n    unsigned char KeyDefBase[3];\r\n"
         "    unsigned char Keys[12];\r\n"},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The input is given pointers into the case's vectors, which live until the loop ends. An
        // empty vector may yield a null pointer, so a length of 0 has to be enough to keep it from
        // being read.
        CsrcInput in = {c.code.data(), int32_t(c.code.size()), c.code_members,
                        c.keys.data(), int32_t(c.keys.size()), c.key_members};
        csrc_compose(in);
        // Both texts are compared whole, so anything left in csrc_state by the case before would
        // fail this one: each composition has to start afresh.
        EXPECT_EQ(csrc_state.source, kSourceHead + c.source);
        EXPECT_EQ(csrc_state.header, kHeaderHead + c.header + kHeaderTail);
    }
}

// 40000 is above 32767, the largest signed 16-bit number; a size narrowed to that type would print
// as -25536.
TEST(Csrc, SizesPastSixteenBitsPrintWhole) {
    std::vector<uint8_t> code(40000, 0x90);
    CsrcInput in = {code.data(), int32_t(code.size()), {}, nullptr, 0, {}};
    csrc_compose(in);
    EXPECT_NE(csrc_state.header.find("BuiltInMacroBase[40000];\r\n"), std::string::npos);
}

// ---- Gathering ----

struct CsrcGather : ::testing::Test {
    // The symbol table, code buffer and options are global, so they are set up anew for each test;
    // symbols added by one would otherwise turn up as members in the next.
    void SetUp() override {
        trap_reset();
        sym_init();
        sym_init_predefined();
        code_init();
        out_init();
        opt_state.c_source = true;
    }
    // The hooks are global too, and a later test in the same process must not inherit them.
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
    }
    // Sets the three fields directly after the insertion, so a test can describe a symbol in any
    // state without compiling it, a negative address being one that has no place in its area.
    Symbol* add(const char* name, int32_t kind, uint32_t flags, int32_t address) {
        Symbol* sym = sym_insert(&sym_state.global, name, 0, 0, 1, 1).sym;
        sym->kind = kind;
        sym->flags = flags;
        sym->address = address;
        return sym;
    }
};

// Of the code symbols, only public ones with an address of 0 or more become members, sorted to 10,
// 25, 30 whatever the order of insertion. Private gets no member, so its bytes at 20 stay within
// Early, which runs from 10 to 24. Key definitions need no public flag, but Pending at -3 is still
// left out.
TEST_F(CsrcGather, PublicsAndKeyDefinitionsInAddressOrder) {
    std::vector<uint8_t> code = counting(40);
    code_bytes(int32_t(code.size()), code.data());
    add("Late", KIND_PROC, SYM_PUBLIC, 30);
    add("Early", KIND_PROC, SYM_PUBLIC, 10);       // declared after Late, compiled before it
    add("Private", KIND_PROC, 0, 20);
    add("Undefined", KIND_PROC, SYM_PUBLIC, -1);   // never compiled: no member
    add("Menu", KIND_MENU, SYM_PUBLIC, 25);
    add("Keys", KIND_KEYDEF, 0, 12);
    add("Pending", KIND_KEYDEF, 0, -3);
    sym_state.key_data_length = 20;
    CsrcInput in;
    RUN_TRAPPED(in = csrc_gather_input());
    EXPECT_EQ(in.code_length, 40);
    // The size checks are assertions because the lines after them index the vector, which would be
    // out of range if a member were missing.
    ASSERT_EQ(in.code_members.size(), 3u);
    EXPECT_STREQ(in.code_members[0].name, "Early");
    EXPECT_STREQ(in.code_members[1].name, "Menu");
    EXPECT_STREQ(in.code_members[2].name, "Late");
    EXPECT_EQ(in.key_length, 20);
    ASSERT_EQ(in.key_members.size(), 1u);
    EXPECT_STREQ(in.key_members[0].name, "Keys");
    EXPECT_EQ(in.key_members[0].start, 12);
}

// The length set here is that of the key area with no definitions in it, and it must be reported
// as 0, whereas the 20 in the test above comes through unchanged.
TEST_F(CsrcGather, AnAreaOfItsEmptyTableAloneIsEmpty) {
    sym_state.key_data_length = EMPTY_KEY_DATA_SIZE;
    CsrcInput in;
    RUN_TRAPPED(in = csrc_gather_input());
    EXPECT_EQ(in.key_length, 0);
}

}  // namespace
