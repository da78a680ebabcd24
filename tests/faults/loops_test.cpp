// The fault-injection loops: for each command line below, every allocation is made to fail
// in turn (alone, and with every later one), every system call of each kind is made to
// fail in turn with an error of its kind, and a SIGTERM is raised just before every system
// call in turn. Each loop finds how many points there are by raising N until a run makes
// fewer allocations or calls than N, so a change to the compiler's calls needs no edit
// here. Every run is held to fault_check's rules against the fault-free run of the same
// command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fault_run.h"

namespace {

FaultFile input(const char* name) { return {name, fault_source(name)}; }

// The command lines the loops cover.
FaultCase plain_case() {
    FaultCase c;
    c.name = "plain";
    c.args = {"-q", "prog.s"};
    c.inputs = {input("prog.s"), input("util.inc")};
    c.old_outputs = {{"prog.mac", "an older compiled file"}};
    c.outputs = {"prog.mac"};
    c.removable = {"prog.mac"};
    return c;
}

FaultCase map_debug_case() {
    FaultCase c = plain_case();
    c.name = "map and debugger information (-m -v)";
    c.args = {"-q", "-m", "-v", "prog.s"};
    c.old_outputs.push_back({"prog.map", "an older map file"});
    c.outputs.push_back("prog.map");
    return c;
}

FaultCase separate_case() {
    FaultCase c;
    c.name = "separate files (-s)";
    c.args = {"-q", "-s", "ui.ui"};
    c.inputs = {input("ui.ui")};
    // An older interface file is replaced through a work file; the settings file is new.
    c.old_outputs = {{"vkeui.dat", "an older interface file", 0640}};
    c.outputs = {"vkeui.dat", "vkecfg.dat"};
    return c;
}

FaultCase burn_in_case() {
    FaultCase c;
    c.name = "burn-in (-b)";
    c.args = {"-q", "-b", "ui.ui"};   // x.exe and x32.exe are looked for first
    c.inputs = {input("ui.ui")};
    c.old_outputs = {{"k32.exe", fault_editor_executable(), 0751}};
    c.outputs = {"k32.exe"};
    return c;
}

FaultCase c_source_case() {
    FaultCase c;
    c.name = "C source with debugger information (-a -v)";
    c.args = {"-q", "-a", "-v", "int.si"};
    c.inputs = {input("int.si")};
    c.old_outputs = {{"int.c", "an older C source"}, {"int.mac", "an older debugger file"}};
    c.outputs = {"int.c", "int.h", "int.mac"};
    // The output name is int.c until the debugger file's int.mac is settled: a failed run
    // removes the older file of whichever name it had reached.
    c.removable = {"int.c", "int.mac"};
    return c;
}

// Multi-file mode: the parent is the one with the faults; its children are the real program.
FaultCase multi_file_case() {
    FaultCase c;
    c.name = "list file (@files.lst)";
    c.args = {"-q", "@files.lst"};
    c.inputs = {{"files.lst", "a.s\nb.s\n"},
                {"a.s", "integer g_a = 1\nproc Main()\n    g_a = g_a + 1\nend\n"},
                {"b.s", "proc Main()\n    Message(\"b\")\nend\n"}};
    c.old_outputs = {{"a.mac", "an older compiled file"}};
    c.outputs = {"a.mac", "b.mac"};
    c.children = true;
    return c;
}

struct Mode {
    const char* id;
    FaultCase (*make)();
};
const Mode modes[] = {
    {"Plain", plain_case},        {"MapDebug", map_debug_case}, {"Separate", separate_case},
    {"BurnIn", burn_in_case},     {"CSource", c_source_case},   {"ListFile", multi_file_case},
};

// The errors each kind of call is made to fail with: its usual failure, and for a few kinds
// a second that takes another path (a name that is not there; memory running out).
struct CallError {
    int kind;
    int error;
};
const CallError call_errors[] = {
    {PLAT_CALL_OPEN, EACCES},     {PLAT_CALL_READ, EIO},        {PLAT_CALL_WRITE, ENOSPC},
    {PLAT_CALL_CLOSE, EIO},       {PLAT_CALL_SEEK, EINVAL},     {PLAT_CALL_RENAME, EXDEV},
    {PLAT_CALL_REMOVE, EACCES},   {PLAT_CALL_STAT, EIO},        {PLAT_CALL_STAT, ENOENT},
    {PLAT_CALL_CHMOD, EPERM},     {PLAT_CALL_DIRECTORY, EIO},   {PLAT_CALL_DIRECTORY, ENOMEM},
    {PLAT_CALL_SPAWN, EAGAIN},
};

enum Seam { SEAM_ALLOCATION, SEAM_ALLOCATIONS_FROM, SEAM_CALLS, SEAM_SIGNALS };
const char* const seam_ids[] = {"Allocation", "AllocationsFrom", "Calls", "Signals"};

constexpr int PROBLEMS_SHOWN = 12;   // failing points described in full; the rest counted

struct LoopResult {
    long runs = 0;
    long failing = 0;
    std::string shown;
};

// Runs arm at n = 1, 2, ... until a run makes fewer than n of what arm counts (for a signal,
// which ends the run before anything is counted, until n passes the baseline's count).
void run_points(FaultScratch& scratch, const FaultCase& c, const FaultRun& baseline, FaultArm arm,
                LoopResult* result) {
    for (arm.n = 1;; arm.n++) {
        FaultRun run = scratch.run(arm);
        result->runs++;
        std::string problems = fault_check(c, baseline, run, arm);
        if (!problems.empty() && result->failing++ < PROBLEMS_SHOWN)
            result->shown += fault_describe(arm) + ":\n" + problems + "  console:\n" + run.output + "\n";
        long made = arm.seam == FAULT_MEMORY ? run.allocations : run.calls[arm.kind];
        bool counted = run.ended;
        if (counted && made < arm.n) break;
        long baseline_made = arm.seam == FAULT_MEMORY ? baseline.allocations : baseline.calls[arm.kind];
        if (!counted && arm.n >= baseline_made) break;
        if (arm.n > 1000000) {
            result->shown += "more than a million points: the count does not stop\n";
            break;
        }
    }
}

class FaultLoop : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FaultLoop, EveryPointEndsCleanly) {
    const Mode& mode = modes[std::get<0>(GetParam())];
    Seam seam = Seam(std::get<1>(GetParam()));
    FaultCase c = mode.make();
    FaultScratch scratch(c);
    auto start = std::chrono::steady_clock::now();

    FaultRun baseline = scratch.run(FaultArm{});
    ASSERT_TRUE(baseline.ended && (baseline.exit_code == 0 || baseline.exit_code == 1))
        << "the fault-free run failed, exit code " << baseline.exit_code << ":\n" << baseline.output;
    for (const std::string& name : c.outputs) {
        ASSERT_TRUE(baseline.files.count(name)) << name << " not written";
    }

    LoopResult result;
    switch (seam) {
    case SEAM_ALLOCATION:
    case SEAM_ALLOCATIONS_FROM: {
        FaultArm arm;
        arm.seam = FAULT_MEMORY;
        arm.every_after = seam == SEAM_ALLOCATIONS_FROM;
        run_points(scratch, c, baseline, arm, &result);
        break;
    }
    case SEAM_CALLS:
        for (const CallError& e : call_errors) {
            FaultArm arm;
            arm.seam = FAULT_CALL;
            arm.kind = e.kind;
            arm.error = e.error;
            run_points(scratch, c, baseline, arm, &result);
        }
        break;
    case SEAM_SIGNALS:
        for (int kind = 0; kind < PLAT_CALL_KINDS; kind++) {
            if (baseline.calls[kind] == 0) continue;
            FaultArm arm;
            arm.seam = FAULT_CALL;
            arm.kind = kind;
            arm.signal = SIGTERM;
            run_points(scratch, c, baseline, arm, &result);
        }
        break;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s, %s: %ld runs (baseline: %ld allocations, %ld calls), %.1f s\n", c.name.c_str(),
                seam_ids[seam], result.runs, baseline.allocations,
                [&] {
                    long n = 0;
                    for (long k : baseline.calls) n += k;
                    return n;
                }(),
                seconds);
    EXPECT_EQ(result.failing, 0) << result.shown;
}

std::string loop_name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(modes[std::get<0>(info.param)].id) + seam_ids[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Loops, FaultLoop,
                         ::testing::Combine(::testing::Range(0, int(sizeof modes / sizeof modes[0])),
                                            ::testing::Range(0, 4)),
                         loop_name);

}  // namespace
