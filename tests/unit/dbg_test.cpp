// The macro debugger information, mostly through whole runs of the compiler in this process:
// which statements get line entries, line entries of rewound and moved code, the file list
// across nested includes, register members' records, fields too wide for their columns,
// long file names, and runs without -v.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/opt.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "compiler_setup.h"
#include "output/dbg.h"

namespace {

class DbgRun : public ::testing::Test {
protected:
    ScratchDir dir;
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
        file_init();
    }
    // Compiles `name` holding `source` with the given options; returns the exit code.
    int compile(const std::string& source, const char* name = "prog.s",
                std::vector<std::string> options = {"-v"}) {
        ScratchDir::write(name, source);
        trap_reset();
        options.insert(options.begin(), "-q");
        options.push_back(name);
        return run_program(options);
    }
    // The records of the block after its 50-byte header; a length byte running past the
    // end of the block fails the test.
    static std::vector<std::string> records(const std::vector<uint8_t>& block) {
        std::vector<std::string> texts;
        size_t at = DBG_HEADER_SIZE;
        while (at < block.size()) {
            size_t length = block[at];
            EXPECT_LE(at + 1 + length, block.size()) << "record at " << at;
            if (at + 1 + length > block.size()) break;
            texts.emplace_back(reinterpret_cast<const char*>(block.data() + at + 1), length);
            at += 1 + length;
        }
        return texts;
    }
    static std::vector<int32_t> lines() {
        std::vector<int32_t> v;
        for (const DbgLine& entry : dbg_state.lines) v.push_back(entry.line);
        return v;
    }
};

// Every statement gets an entry before it, except loop and repeat; the until of a repeat,
// each when and the otherwise get one; a procedure gets one at its head and at its end.
TEST_F(DbgRun, StatementsThatGetLineEntries) {
    ASSERT_EQ(compile("proc Main()\n"          // 1 head
                      "  integer i = 0\n"      // 2 none: a declaration
                      "  loop\n"               // 3 none
                      "    i = i + 1\n"        // 4
                      "    if i > 3\n"         // 5
                      "      break\n"          // 6
                      "    endif\n"
                      "  endloop\n"
                      "  repeat\n"             // 9 none
                      "    i = i - 1\n"        // 10
                      "  until i == 0\n"       // 11
                      "  case i\n"             // 12
                      "  when 1\n"             // 13
                      "    i = 2\n"            // 14
                      "  otherwise\n"          // 15
                      "    i = 3\n"            // 16
                      "  endcase\n"
                      "end\n"),                // 18 end
              0);
    EXPECT_EQ(lines(), (std::vector<int32_t>{1, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 18}));
}

// Line entries go with the code: rewinding drops the entries of the code given back and
// keeps the one at the rewind point (the statement whose code is rewritten there); a shift
// of the jump table moves the entries after its position, one of the absolute table none.
TEST(DbgLines, FollowRewindsAndShifts) {
    trap_reset();
    opt_state.debug_info = true;
    dbg_init();
    code_init();
    fix_init();
    code_fill(10, 0);
    dbg_line(10, 1);
    code_fill(5, 0);
    dbg_line(15, 2);
    code_fill(5, 0);
    dbg_line(20, 3);
    code_fill(5, 0);
    code_rewind(15);
    ASSERT_EQ(dbg_state.lines.size(), 2u);
    EXPECT_EQ(dbg_state.lines[1].line, 2);
    EXPECT_EQ(dbg_state.lines[1].offset, 15);
    fix_shift(FIX_ABSOLUTES, -1, 0);
    EXPECT_EQ(dbg_state.lines[0].offset, 10);
    fix_shift(FIX_JUMPS, -1, 12);
    EXPECT_EQ(dbg_state.lines[0].offset, 10);
    EXPECT_EQ(dbg_state.lines[1].offset, 14);
    code_init();
    opt_init();
    drv_init();
    plat_state.exit_hook = nullptr;
    plat_state.write_hook = nullptr;
}

// The file list across nested includes: each file records the one that was current when it
// opened, and after its end the includer is current again (tokens, and so the symbols
// declared from them, carry the number).
TEST_F(DbgRun, FileNumbersAcrossNestedIncludes) {
    ScratchDir::write("a.h", "integer a1\n#include \"b.h\"\ninteger a2\n");
    ScratchDir::write("b.h", "integer b1\n");
    ASSERT_EQ(compile("#include \"a.h\"\ninteger m\nproc Main()\n  a1 = a2 + b1 + m\nend\n"), 0);
    ASSERT_EQ(dbg_state.files.size(), 3u);
    EXPECT_STREQ(dbg_state.files[0].name, "prog.s");
    EXPECT_EQ(dbg_state.files[0].previous, 0);
    EXPECT_STREQ(dbg_state.files[1].name, "a.h");
    EXPECT_EQ(dbg_state.files[1].previous, 1);
    EXPECT_STREQ(dbg_state.files[2].name, "b.h");
    EXPECT_EQ(dbg_state.files[2].previous, 2);
    std::vector<std::string> r = records(dbg_block());
    // counts, three files, Main, the globals in declaration order, Main's three lines
    ASSERT_EQ(r.size(), 1u + 3u + 1u + 4u + 3u);
    EXPECT_EQ(r[0], "   1   0   4   3   3");
    EXPECT_EQ(r[5], " 2       0  12   0a1");
    EXPECT_EQ(r[6], " 3       4  12   0b1");
    EXPECT_EQ(r[7], " 2       8  12   0a2");
    EXPECT_EQ(r[8], " 1       c  12   0m");
    EXPECT_EQ(r[9], " 1  10   3");  // Main's head
}

// A register record stands for its ten members, recorded by qualified name at the record's
// frame offsets; the record itself has no record of its own.
TEST_F(DbgRun, RegisterMembersByQualifiedName) {
    ASSERT_EQ(compile("proc Main()\n  register r\n  r.ax = 1\nend\n"), 0);
    const char* members[] = {"flags", "ax", "bx", "cx", "dx", "si", "di", "bp", "es", "ds"};
    ASSERT_EQ(dbg_state.variables.size(), 11u);  // the members and the closing record
    for (int i = 0; i < 10; i++) {
        const DbgVariable& v = dbg_state.variables[size_t(i)];
        EXPECT_EQ(std::string(v.name), std::string("r.") + members[i]);
        EXPECT_EQ(v.procedure, 1);
        EXPECT_EQ(v.address, -40 + 4 * i) << v.name;
    }
    EXPECT_EQ(dbg_state.variables[10].procedure, DBG_CLOSING_PROCEDURE);
    std::vector<std::string> r = records(dbg_block());
    // Main: ENTER 40, LDONE, STLOCINTB -36, RET ends at 6; ten variables from index 0
    EXPECT_EQ(r[2], " 1   1   0   6   a   0   0   2Main");
    EXPECT_EQ(r[3], " 1ffffffd8  12   0r.flags");
}

// A procedure at 0x8000 or above does not fit its 4-character address fields, nor do its
// line entries' offsets: each shows four asterisks; the 8-character address of a global at
// such an offset shows all its digits.
TEST_F(DbgRun, OffsetsTooWideForTheirFields) {
    ASSERT_EQ(compile("integer a[8192]\ninteger b\nproc Main()\n  b = a[1]\nend\n", "prog.si"), 0);
    std::vector<std::string> r = records(dbg_block());
    ASSERT_EQ(r.size(), 1u + 1u + 1u + 2u + 3u);
    EXPECT_EQ(r[2], " 1   1********   0   0   0   2Main");  // Main at 0x8004
    EXPECT_EQ(r[3], " 1       0 e12   4a");
    EXPECT_EQ(r[4], " 1ffff8000  12   4b");
    EXPECT_EQ(r[5], " 1****   3");
    EXPECT_EQ(r[6], " 1****   4");
    EXPECT_EQ(r[7], " 1****   5");
}

// Without -v nothing is gathered: no line entries, no variable records, the procedure
// counter stays at 1 and the compiled file ends with the code image.
TEST_F(DbgRun, NothingWithoutTheOption) {
    ASSERT_EQ(compile("integer g\nproc Main()\n  integer i\n  i = g\nend\nproc Other()\nend\n",
                      "prog.s", {}),
              0);
    EXPECT_TRUE(dbg_state.lines.empty());
    EXPECT_TRUE(dbg_state.variables.empty());
    EXPECT_EQ(dbg_state.global_count + dbg_state.local_count, 0);
    EXPECT_EQ(proc_state.debug_number, 1);
    std::string mac = ScratchDir::read("prog.mac");
    EXPECT_EQ(mac.find("Quenz", 10), std::string::npos);
}

// A file name too long for its record keeps its tail, so that the record's length byte
// holds its whole length and the records after it stay readable.
TEST_F(DbgRun, LongFileNameKeepsItsTail) {
    std::string name = std::string(246, 'n') + ".s";  // 248 characters
    ASSERT_EQ(compile("integer g\n", name.c_str()), 0);
    std::vector<std::string> r = records(dbg_block());
    ASSERT_EQ(r.size(), 3u);
    ASSERT_EQ(r[1].size(), size_t(DBG_RECORD_MAX));
    EXPECT_EQ(r[1].substr(0, 4), "   1");
    EXPECT_EQ(r[1].substr(12), name.substr(name.size() - (DBG_RECORD_MAX - 12)));
    EXPECT_EQ(r[2], " 1       0  12   0g");
}

}  // namespace
