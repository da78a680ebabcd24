// Single faults with the messages and files they must give: a read error inside a source,
// memory running out inside a container and inside the hash table, a source whose date
// cannot be read with -v. The loops (loops_test.cpp) hold every point to the general rules;
// these pin what the user sees at a few of them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "fault_run.h"

namespace {

FaultCase compile_case(std::vector<std::string> args) {
    FaultCase c;
    c.name = "prog.s";
    c.args = args;
    c.inputs = {{"prog.s", fault_source("prog.s")}, {"util.inc", fault_source("util.inc")}};
    c.old_outputs = {{"prog.mac", "an older compiled file"}};
    c.outputs = {"prog.mac"};
    c.removable = {"prog.mac"};
    return c;
}

FaultArm call_fails(int kind, long n, int error) {
    FaultArm arm;
    arm.seam = FAULT_CALL;
    arm.kind = kind;
    arm.n = n;
    arm.error = error;
    return arm;
}

// Every read of `-q prog.s` (the two blocks of prog.s, the included util.inc, and the reads
// that find their ends) is made to fail in turn. A read that fails is the fatal "Error
// reading file" with that file's name, never the end of the file: before, the run compiled
// what it had read and reported success (with EIO on prog.s's second block, a procedure
// and the menu were silently missing). Nothing is written, and the older compiled file is
// removed as after every failed compilation.
TEST(SingleFault, ReadErrorInsideASourceIsFatal) {
    FaultCase c = compile_case({"-q", "prog.s"});
    FaultScratch scratch(c);
    FaultRun baseline = scratch.run(FaultArm{});
    ASSERT_EQ(baseline.exit_code, 0) << baseline.output;
    ASSERT_GE(baseline.calls[PLAT_CALL_READ], 3);
    int seen_main = 0, seen_include = 0;
    for (long n = 1; n <= baseline.calls[PLAT_CALL_READ]; n++) {
        FaultArm arm = call_fails(PLAT_CALL_READ, n, EIO);
        FaultRun run = scratch.run(arm);
        EXPECT_EQ(run.exit_code, 2) << "read " << n;
        const std::string message = "Error   2309  (0,0)      Error reading file '";
        bool main = run.output.find(message + "prog.s'\n") != std::string::npos;
        bool include = run.output.find(message + "util.inc'\n") != std::string::npos;
        EXPECT_TRUE(main || include) << "read " << n << ":\n" << run.output;
        seen_main += main;
        seen_include += include;
        EXPECT_EQ(run.files.count("prog.mac"), 0u) << "read " << n;
        EXPECT_EQ(fault_check(c, baseline, run, arm), "") << "read " << n;
    }
    EXPECT_GE(seen_main, 2);   // both blocks
    EXPECT_GE(seen_include, 1);
}

// Memory that runs out ends every run with "Out of Memory" (exit code 2, no output),
// C++ containers included: before, about half of the points
// aborted the process. Inside the hash table (the keyword table) the message is the
// assertion of the allocation that failed.
TEST(SingleFault, OutOfMemoryEndsEveryRunWithItsMessage) {
    FaultCase c = compile_case({"-q", "-m", "-v", "prog.s"});
    c.old_outputs.push_back({"prog.map", "an older map file"});
    c.outputs.push_back("prog.map");
    FaultScratch scratch(c);
    FaultRun baseline = scratch.run(FaultArm{});
    ASSERT_GT(baseline.allocations, 50);
    int out_of_memory = 0, assertions = 0;
    for (long n = 1; n <= baseline.allocations; n++) {
        FaultArm arm;
        arm.seam = FAULT_MEMORY;
        arm.n = n;
        arm.every_after = true;
        FaultRun run = scratch.run(arm);
        ASSERT_TRUE(run.ended) << "allocation " << n << ": signal " << run.signal;
        ASSERT_EQ(run.exit_code, 2) << "allocation " << n << ":\n" << run.output;
        if (run.output.find("Error   2304  (0,0)      Out of Memory\n") != std::string::npos) out_of_memory++;
        size_t at = run.output.find("Assertion failed: ");
        if (at != std::string::npos) {
            assertions++;
            std::string line = run.output.substr(at, run.output.find('\n', at) - at);
            EXPECT_TRUE(line == "Assertion failed: h, file hash.cpp, line 502" ||
                        line == "Assertion failed: h->tab, file hash.cpp, line 231" ||
                        line == "Assertion failed: t, file hash.cpp, line 266" ||
                        line == "Assertion failed: d->u.string, file hash.cpp, line 253")
                << line;
        }
        EXPECT_EQ(fault_check(c, baseline, run, arm), "") << "allocation " << n;
    }
    EXPECT_GT(assertions, 0);   // the keyword table's header, buckets and nodes
    EXPECT_EQ(out_of_memory + assertions, baseline.allocations);
}

// With -v the debugger information records each source's date. When the system cannot
// give it, the warning says so, at the include's file name or at (0,0) for the main source,
// and the date is recorded as 0; before, the run said nothing and exited 0. The date comes
// from a stat of the name, and when that fails from the directory's listing: two calls in
// a row of the same kind are made to fail, at every point, until both sources have had
// their date lookup fail.
TEST(SingleFault, UnreadableSourceDateIsAWarning) {
    FaultCase c = compile_case({"-q", "-v", "prog.s"});
    FaultScratch scratch(c);
    FaultRun baseline = scratch.run(FaultArm{});
    ASSERT_EQ(baseline.exit_code, 0) << baseline.output;
    const std::string main_warning = "\nFile: prog.s\nWarning 1110  (0,0)      Cannot read the date of 'prog.s'\n";
    const std::string include_warning = "Warning 1110  (7,10)     Cannot read the date of 'util.inc'\n";
    bool main_seen = false, include_seen = false;
    for (int kind : {PLAT_CALL_DIRECTORY, PLAT_CALL_STAT}) {
        for (long n = 1; n <= baseline.calls[kind]; n++) {
            FaultArm arm = call_fails(kind, n, EIO);
            arm.count = 2;
            FaultRun run = scratch.run(arm);
            EXPECT_EQ(fault_check(c, baseline, run, arm), "") << fault_describe(arm);
            bool main_warned = run.output.find(main_warning) != std::string::npos;
            bool include_warned = run.output.find(include_warning) != std::string::npos;
            if (!main_warned && !include_warned) continue;
            if (run.exit_code == 2) continue;   // a second failure ended the run as it must
            EXPECT_EQ(run.exit_code, 1) << fault_describe(arm) << ":\n" << run.output;
            // The file record: number, date 0 and time 0 in 4-character fields, the name.
            const std::string& compiled = run.files["prog.mac"].bytes;
            std::string record = main_warned ? "   1   0   0prog.s" : "   2   0   0util.inc";
            EXPECT_NE(compiled.find(record), std::string::npos) << fault_describe(arm);
            main_seen |= main_warned;
            include_seen |= include_warned;
        }
    }
    EXPECT_TRUE(main_seen);
    EXPECT_TRUE(include_seen);
}

}  // namespace
