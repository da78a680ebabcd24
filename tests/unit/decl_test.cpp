// Declarations through whole runs of the compiler in this process: the bytes they leave in
// the code image and the symbols they create, also where a run writes no file (binary
// blocks always report an error) or where a symbol's fields are not visible in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/code.h"
#include "compiler_setup.h"
#include "symbols/sym.h"

namespace {

using Bytes = std::vector<uint8_t>;

class DeclRun : public ::testing::Test {
protected:
    ScratchDir dir;
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
        file_init();
    }
    // Compiles prog.s (or prog.si) holding `source`; returns the exit code.
    int compile(const std::string& source, const char* name = "prog.s") {
        ScratchDir::write(name, source);
        trap_reset();
        return run_program({"-q", name});
    }
    static Bytes image(int32_t from, int32_t to) {
        return Bytes(code_state.code_buf + from, code_state.code_buf + to);
    }
    static const Symbol* global(const char* name) {
        const Symbol* sym = sym_find_in(&sym_state.global, name);
        EXPECT_NE(sym, nullptr) << name;
        return sym;
    }
};

constexpr uint32_t ROUTINE_FLAGS = SYM_EXTERNAL | SYM_DEFINED | SYM_INITIALIZED | SYM_REFERENCED;

// The inline form of a binary block: aligned to 16 with 0x90, numbers as bytes, variables
// keeping their storage between them, routine headers leaving no bytes.
TEST_F(DeclRun, BinaryBlockInlineForm) {
    EXPECT_EQ(compile("integer x = 1\n"
                      "binary\n"
                      "  proc A()\n"
                      "  1 2 3\n"
                      "  integer v = 9\n"
                      "  proc B() : 2\n"
                      "  string proc C()\n"
                      "  260\n"
                      "end\n"),
              2);
    EXPECT_EQ(trap_output,
              "\nFile: prog.s\nCompiling...\n"
              "Error   2227  (2,1)      'Binary' not supported in the Win32 version. \n"
              "Note    0002  (1,9)      'x' is assigned a value but never used\n");
    Bytes expected = {1, 0, 0, 0};
    expected.insert(expected.end(), 12, 0x90);
    expected.insert(expected.end(), {1, 2, 3, 9, 0, 0, 0, 4});
    EXPECT_EQ(code_state.code_pos, 24);
    EXPECT_EQ(image(0, 24), expected);
    struct Routine { const char* name; int32_t address; int32_t type; } routines[] = {
        {"A", 16, TYPE_NONE}, {"B", 18, TYPE_NONE}, {"C", 23, TYPE_STRING}};
    for (const Routine& r : routines) {
        const Symbol* sym = global(r.name);
        if (!sym) continue;
        EXPECT_EQ(sym->kind, KIND_PROC) << r.name;
        EXPECT_EQ(sym->type, r.type) << r.name;
        EXPECT_EQ(sym->address, r.address) << r.name;
        EXPECT_EQ(sym->flags & ROUTINE_FLAGS, ROUTINE_FLAGS) << r.name;
    }
    const Symbol* v = global("v");
    if (v) {
        EXPECT_EQ(v->address, 19);
        EXPECT_TRUE(v->flags & SYM_REFERENCED);  // no finding for a block's variable
    }
}

// The file form: the file's bytes at the block start, each routine at its given offset
// (the low 16 bits); the source goes on after the block as before it.
TEST_F(DeclRun, BinaryBlockFileForm) {
    ScratchDir::write("blob.bin", std::string("\x55\x89\xe5\xc3" "ABCDEFGH", 12));
    EXPECT_EQ(compile("integer x = 1\n"
                      "binary [\"blob.bin\"]\n"
                      "  proc F() : 4\n"
                      "  integer proc G() : 0x10001\n"
                      "end\n"
                      "integer after = 2\n"),
              2);
    EXPECT_EQ(trap_output,
              "\nFile: prog.s\nCompiling...\n"
              "Error   2227  (2,1)      'Binary' not supported in the Win32 version. \n"
              "Note    0002  (1,9)      'x' is assigned a value but never used\n"
              "Note    0002  (6,9)      'after' is assigned a value but never used\n");
    Bytes expected = {1, 0, 0, 0};
    expected.insert(expected.end(), 12, 0x90);
    for (char c : std::string("\x55\x89\xe5\xc3" "ABCDEFGH", 12)) expected.push_back(uint8_t(c));
    expected.insert(expected.end(), {2, 0, 0, 0});
    ASSERT_EQ(code_state.code_pos, 32);
    EXPECT_EQ(image(0, 32), expected);
    const Symbol* f = global("F");
    const Symbol* g = global("G");
    if (f && g) {
        EXPECT_EQ(f->address, 20);
        EXPECT_EQ(g->address, 17);
        EXPECT_EQ(g->type, TYPE_INTEGER);
        EXPECT_EQ(g->flags & ROUTINE_FLAGS, ROUTINE_FLAGS);
    }
}

// Symbols of storage declarations: .si arrays with their type and count, register members
// at 4-byte steps with their record as parent.
TEST_F(DeclRun, ArrayAndRegisterSymbols) {
    EXPECT_EQ(compile("integer a[] = [1, , 3], n, b[5]\nregister r\n", "prog.si"), 0);
    const Symbol* a = global("a");
    const Symbol* n = global("n");
    const Symbol* b = global("b");
    const Symbol* r = global("r");
    ASSERT_TRUE(a && n && b && r);
    EXPECT_EQ(a->type, 0xE12);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->size, 4);
    EXPECT_EQ(n->type, TYPE_INTEGER);
    EXPECT_EQ(n->address, 12);
    EXPECT_EQ(b->count, 5);
    EXPECT_EQ(b->address, 16);
    EXPECT_EQ(r->address, 36);
    EXPECT_EQ(r->type, TYPE_REGISTER);
    EXPECT_EQ(r->size, REGISTER_RECORD_SIZE);
    EXPECT_EQ(code_state.code_pos, 76);
    const char* members[] = {"flags", "ax", "bx", "cx", "dx", "si", "di", "bp", "es", "ds"};
    ASSERT_NE(r->members, nullptr);
    for (int i = 0; i < 10; i++) {
        const Symbol* m = sym_find_in(r->members, members[i]);
        ASSERT_NE(m, nullptr) << members[i];
        EXPECT_EQ(m->address, 36 + 4 * i) << members[i];
        EXPECT_EQ(m->parent, r);
        EXPECT_EQ(m->is_global, 1);
    }
}

// Global storage up to the last byte of the image fits; the output is written.
TEST_F(DeclRun, StorageFillsTheImageToItsLastByte) {
    EXPECT_EQ(compile("integer first = 7, full[16374], last\n", "prog.si"), 0);
    EXPECT_EQ(code_state.code_pos, CODE_CAPACITY);
    const Symbol* last = global("last");
    if (last) {
        EXPECT_EQ(last->address, CODE_CAPACITY - 4);
    }
    std::string mac = ScratchDir::read("prog.mac");
    ASSERT_EQ(mac.size(), size_t(50 + 4 + CODE_CAPACITY));
    EXPECT_EQ(mac.substr(54, 4), std::string("\x07\0\0\0", 4));
}

// An open string takes its initializer's length, but never more than a string holds.
TEST_F(DeclRun, OpenStringIsCutToTheLongestString) {
    std::string text(300, 'x');
    EXPECT_EQ(compile("string s[] = \"" + text + "\"\n"), 1);
    EXPECT_EQ(trap_output,
              "\nFile: prog.s\nCompiling...\n"
              "Warning 1105  (2,1)      String truncated\n"
              "Note    0002  (1,8)      's' is assigned a value but never used\n"
              "Writing output to file 'prog.mac'\n");
    const Symbol* s = global("s");
    if (s) {
        EXPECT_EQ(s->size, 255);
    }
    EXPECT_EQ(code_state.code_pos, 2 + 255);
    EXPECT_EQ(image(0, 3), Bytes({255, 0, 'x'}));
}

}  // namespace
