// Includes read ahead on worker threads change nothing a run shows: the same command line
// run with the read-ahead off, on (as the program runs), and on with every include waited
// for (so that each one read ahead is served from memory) gives the same console, exit
// code and files, for a source whose includes take every path of the read-ahead and for
// includes that cannot be opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_run.h"

namespace {

// A main source whose first block of 4095 bytes ends inside an include line, so that the
// line is read ahead from the two blocks together.
std::string main_source() {
    std::string text =
        "// nested, with a backslash in its include's name\n"
        "#include \"a.inc\"\n"
        "// in the main source's directory, which is \"./\"\n"
        "   #include [ \"c.inc\" ]\n"
        "#if 0\n"
        "#include \"skipped.inc\"\n"
        "#endif\n"
        "#include \"twice.inc\"\n"
        "#INCLUDE \"twice.inc\"\n"
        "#include 'quoted.inc'\n"
        "// another spelling of a2.inc: read ahead in vain, found by the compiler\n"
        "#include \"A2.INC\"\n"
        "// more than the read-ahead keeps\n"
        "#include \"big.inc\"\n"
        "/*\n";
    while (text.size() + 64 + 3 <= 4090) text += std::string(63, 'x') + "\n";
    text += std::string(4090 - 3 - text.size(), 'x') + "*/\n";
    text += "#include \"cut.inc\"\n";   // bytes 4090 to 4108: the first block ends after "#incl"
    text += "#include \"second.inc\"\n"
            "proc Main()\n"
            "    Message(Str(A + B + C + T + Q + A2 + X + S))\n"
            "end\n";
    return text;
}

FaultCase includes_case(std::vector<std::string> args) {
    FaultCase c;
    c.name = "includes";
    c.args = args;
    c.inputs = {
        {"main.s", main_source()},
        {"a.inc", "#include \"sub\\b.inc\"\nconstant A = 1\n"},
        {"sub", "", 0755, FAULT_DIRECTORY},
        {"sub/b.inc", "constant B = 2\n"},
        {"c.inc", "constant C = 3\n"},
        {"twice.inc", "#ifndef T\n#define T 4\n#endif\n"},
        {"quoted.inc", "constant Q = 5\n"},
        {"a2.inc", "constant A2 = 6\n"},
        {"big.inc", "/*" + std::string(1100000, '.') + "*/\n"},
        {"cut.inc", "constant X = 7\n"},
        // More than one block: read from memory block by block.
        {"second.inc", "// " + std::string(5000, '-') + "\nconstant S = 8\n"},
    };
    c.outputs = {"main.mac", "main.map"};
    return c;
}

// The includes of main_source() that are read ahead and opened: a.inc, sub\b.inc, ./c.inc,
// twice.inc twice, quoted.inc, cut.inc and second.inc (skipped.inc is never opened,
// A2.INC is not found as written, big.inc is too large).
constexpr long SERVED_INCLUDES = 8;

void expect_same_run(const FaultRun& want, const FaultRun& got, const char* how) {
    EXPECT_TRUE(got.ended) << how;
    EXPECT_EQ(got.exit_code, want.exit_code) << how;
    EXPECT_EQ(got.output, want.output) << how;
    ASSERT_EQ(got.files.size(), want.files.size()) << how;
    for (const auto& [name, entry] : want.files) {
        auto it = got.files.find(name);
        ASSERT_NE(it, got.files.end()) << how << ": " << name;
        EXPECT_EQ(it->second.bytes, entry.bytes) << how << ": " << name;
        EXPECT_EQ(it->second.mode, entry.mode) << how << ": " << name;
    }
}

TEST(ReadAhead, IncludesReadAheadCompileAsReadByTheCompiler) {
    FaultCase c = includes_case({"-q", "./main.s"});
    FaultScratch scratch(c);
    FaultRun off = scratch.run(FaultArm{}, FAULT_READ_AHEAD_OFF);
    ASSERT_EQ(off.exit_code, 0) << off.output;
    ASSERT_TRUE(off.files.count("main.mac"));
    EXPECT_EQ(off.read_ahead_served, 0);
    FaultRun waited = scratch.run(FaultArm{}, FAULT_READ_AHEAD_WAITED);
    EXPECT_EQ(waited.read_ahead_served, SERVED_INCLUDES);
    expect_same_run(off, waited, "every include waited for");
    for (int i = 0; i < 5; i++) {
        FaultRun on = scratch.run(FaultArm{}, FAULT_READ_AHEAD_ON);
        EXPECT_LE(on.read_ahead_served, SERVED_INCLUDES);
        expect_same_run(off, on, "read ahead as the program does");
    }
}

// With -m the map file is created while the first block's includes are being read: what
// was read before is forgotten, what was still queued is read after, and the map, the
// debugger information and their source names and dates are the same.
TEST(ReadAhead, MapAndDebuggerInformationAreTheSame) {
    FaultCase c = includes_case({"-q", "-m", "-v", "./main.s"});
    FaultScratch scratch(c);
    FaultRun off = scratch.run(FaultArm{}, FAULT_READ_AHEAD_OFF);
    ASSERT_EQ(off.exit_code, 0) << off.output;
    ASSERT_TRUE(off.files.count("main.map"));
    expect_same_run(off, scratch.run(FaultArm{}, FAULT_READ_AHEAD_WAITED), "every include waited for");
    expect_same_run(off, scratch.run(FaultArm{}, FAULT_READ_AHEAD_ON), "read ahead as the program does");
}

// An include that names a directory, a FIFO without a writer or nothing is refused by the
// compiler's own open, with its message at the name, whatever a worker found first.
TEST(ReadAhead, IncludesThatCannotBeOpenedGiveTheSameMessage) {
    struct Case {
        const char* name;
        FaultFileKind kind;   // FAULT_REGULAR: not there at all
    } cases[] = {{"adir", FAULT_DIRECTORY}, {"pipe.inc", FAULT_FIFO}, {"missing.inc", FAULT_REGULAR}};
    for (const Case& k : cases) {
        FaultCase c;
        c.name = k.name;
        c.args = {"-q", "main.s"};
        c.inputs = {{"main.s", "#include \"ok.inc\"\n#include \"" + std::string(k.name) +
                                   "\"\nproc Main()\nend\n"},
                    {"ok.inc", "constant K = 1\n"}};
        if (k.kind != FAULT_REGULAR) c.inputs.push_back({k.name, "", 0644, k.kind});
        FaultScratch scratch(c);
        FaultRun off = scratch.run(FaultArm{}, FAULT_READ_AHEAD_OFF);
        EXPECT_EQ(off.exit_code, 2) << k.name;
        EXPECT_NE(off.output.find("Error opening file '" + std::string(k.name) + "'"), std::string::npos)
            << k.name << ":\n" << off.output;
        FaultRun waited = scratch.run(FaultArm{}, FAULT_READ_AHEAD_WAITED);
        EXPECT_EQ(waited.read_ahead_served, 1) << k.name;   // ok.inc
        expect_same_run(off, waited, k.name);
        expect_same_run(off, scratch.run(FaultArm{}, FAULT_READ_AHEAD_ON), k.name);
    }
}

}  // namespace
