// The machine that runs compiled code: instructions on hand-assembled images (integer
// results by the folding rules, string stores, formatting, and every fault it stops on),
// key literals for --key, the list of simulated commands in docs/ardrun.md, damaged
// compiled files (every byte changed, random changes) that must never crash it, and the
// exit statuses and messages of the ardrun program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../../tools/simdoc/simdoc.h"
#include "program_run.h"
#include "reader/reader.h"
#include "tables/opcodes.h"
#include "vm/sim.h"
#include "vm/vm.h"
#include "vm/vmkey.h"
#include "vm/vmload.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string output;
void capture(const char* text, size_t size) { output.append(text, size); }

struct MachineRun {
    VmStatus status;
    int32_t acc;
    std::string stop;      // the stop message alone
    std::string out;
};

// Runs `code` (an image whose body starts at `start`) to its end.
MachineRun run_image(const Bytes& code, uint32_t start = 0, uint64_t steps = 100000,
              std::vector<std::string> buffer = {}) {
    VmImage image;
    image.code = code;
    image.config = vmload_initial_config();
    for (int32_t& e : image.file.header.entry) e = READER_NO_ADDRESS;
    output.clear();
    vm_start(std::move(image), VmHooks{capture, sim_command, sim_menu}, steps, false);
    sim_init(std::move(buffer), {});
    MachineRun r;
    r.status = vm_run_body(start);
    r.acc = vm_state.acc;
    r.stop = r.status == VM_STOPPED ? vm_state.stop_message : "";
    r.out = output;
    return r;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        for (uint8_t b : p) all.push_back(b);
    return all;
}

Bytes long_literal(int32_t v) {
    uint32_t u = uint32_t(v);
    return {OP_LDLITLONG, uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

Bytes text_literal(const std::string& s) {
    Bytes b = {OP_LDLITSTR, uint8_t(s.size()), uint8_t(s.size() >> 8)};
    for (char c : s) b.push_back(uint8_t(c));
    return b;
}

// ---- Integers ----

struct IntCase {
    int op;
    int32_t left, right, result;
};

// The values the compiler's folding gives (division and remainder truncate toward zero, the
// remainder takes the dividend's sign, the minimum integer over -1 stays, a shift count
// above 32 counts as 32 and is taken modulo 32, shr copies the sign).
TEST(VmCore, BinaryOperationsFollowTheFoldingRules) {
    const IntCase cases[] = {
        {OP_DIV, -7, 2, -3},          {OP_MOD, -7, 2, -1},        {OP_DIV, 7, -2, -3},
        {OP_MOD, 7, -2, 1},           {OP_DIV, INT_MIN, -1, INT_MIN}, {OP_MOD, INT_MIN, -1, 0},
        {OP_MUL, 65536, 65536, 0},    {OP_ADD, INT_MAX, 1, INT_MIN}, {OP_SUB, INT_MIN, 1, INT_MAX},
        {OP_SHL, 1, 31, INT_MIN},     {OP_SHL, 1, 32, 1},         {OP_SHL, 1, 33, 1},
        {OP_SHL, 1, 40, 1},           {OP_SHL, 1, -1, INT_MIN},   {OP_SHR, -8, 1, -4},
        {OP_SHR, INT_MIN, 31, -1},    {OP_SHR, 5, 32, 5},         {OP_SHR, 256, -29, 32},
        {OP_BITAND, -7, 40, 40},      {OP_BITOR, -7, 40, -7},     {OP_BITXOR, -7, 40, -47},
        {OP_LT, -1, 0, 1},            {OP_GT, -1, 0, 0},          {OP_GE, 3, 3, 1},
        {OP_LE, 4, 3, 0},             {OP_EQ, 3, 3, 1},           {OP_NE, 3, 3, 0},
        {OP_MIN, -5, 2, -5},          {OP_MAX, -5, 2, 2},
    };
    for (const IntCase& c : cases) {
        Bytes code = cat({long_literal(c.left), {OP_PUSH}, long_literal(c.right),
                          {uint8_t(c.op), OP_RET}});
        MachineRun r = run_image(code);
        EXPECT_EQ(r.status, VM_DONE) << opcode_info(c.op).name << " " << r.stop;
        EXPECT_EQ(r.acc, c.result) << c.left << " " << opcode_info(c.op).name << " " << c.right;
    }
    struct Unary { int op; int32_t value, result; };
    for (Unary u : {Unary{OP_NEG, INT_MIN, INT_MIN}, Unary{OP_ABS, INT_MIN, INT_MIN},
                    Unary{OP_ABS, -5, 5}, Unary{OP_BITNOT, 0, -1}, Unary{OP_LNOT, 7, 0},
                    Unary{OP_TOBOOL, -9, 1}, Unary{OP_INC, INT_MAX, INT_MIN},
                    Unary{OP_DEC, INT_MIN, INT_MAX}}) {
        MachineRun r = run_image(cat({long_literal(u.value), {uint8_t(u.op), OP_RET}}));
        EXPECT_EQ(r.acc, u.result) << opcode_info(u.op).name << " " << u.value;
    }
}

// ---- Strings ----

// A 12-byte string at 0 (capacity 10), code from 12.
constexpr uint32_t kCodeAt = 12;
Bytes with_string(const std::string& s, const Bytes& code) {
    Bytes image(kCodeAt, 0);
    image[0] = uint8_t(s.size());
    for (size_t i = 0; i < s.size(); ++i) image[2 + i] = uint8_t(s[i]);
    for (uint8_t b : code) image.push_back(b);
    return image;
}

std::string stored(const MachineRun&) {
    const std::vector<uint8_t>& m = vm_state.image.code;
    return std::string(m.begin() + 2, m.begin() + 2 + (m[0] | m[1] << 8));
}

TEST(VmCore, StringStoresCutToTheirCapacity) {
    // s = "hello world" into capacity 5; then s = s + "!!" with capacity 6.
    Bytes code = cat({{OP_LDGLBADDR, 0, 0, OP_PUSH}, text_literal("hello world"), {OP_STSTR, 5},
                      {OP_LDGLBADDR, 0, 0, OP_PUSH}, text_literal("!!"), {OP_CATSTR, 6, OP_RET}});
    MachineRun r = run_image(with_string("", code), kCodeAt);
    ASSERT_EQ(r.status, VM_DONE) << r.stop;
    EXPECT_EQ(stored(r), "hello!");
    EXPECT_EQ(r.acc, 0);   // the destination's address
    // A character: STCHR of 'A' (65), then CATCHR of 'B' with capacity 1 keeps "A".
    code = {OP_LDGLBADDR, 0, 0, OP_PUSH, OP_LDLITBYTE, 65, OP_STCHR, 9,
            OP_LDGLBADDR, 0, 0, OP_PUSH, OP_LDLITBYTE, 66, OP_CATCHR, 1, OP_RET};
    r = run_image(with_string("xyz", code), kCodeAt);
    EXPECT_EQ(stored(r), "A");
}

struct PartCase {
    int32_t start, count;
    const char* value;
    const char* result;
};

// Part stores replace the positions start .. start + |count| - 1 that exist; the count of
// s[i..j] = v is i - j - 1 by the rules and j - i + 1 by the read form: the same magnitude.
TEST(VmCore, PartStoresTakeTheMagnitudeOfTheirCount) {
    const PartCase cases[] = {
        {2, 3, "XY", "aXYef"},   {2, -3, "Z", "aZef"},      {2, 3, "Z", "aZef"},
        {4, 1, "x", "abcxef"},   {4, -1, "x", "abcxef"},    {7, 1, "gh", "abcdefgh"},
        {9, 2, "Q", "abcdefQ"},  {0, 2, "x", "xbcdef"},     {-5, 3, "x", "xabcdef"},
        {3, 0, "--", "ab--cdef"}, {1, 6, "0123456789abc", "0123456789"},
    };
    for (const PartCase& c : cases) {
        Bytes code = cat({long_literal(c.start), {OP_PUSH}, long_literal(c.count),
                          {OP_PUSH, OP_LDGLBADDR, 0, 0, OP_PUSH}, text_literal(c.value),
                          {OP_STSUBSTR, 10, OP_RET}});
        MachineRun r = run_image(with_string("abcdef", code), kCodeAt);
        ASSERT_EQ(r.status, VM_DONE) << r.stop;
        EXPECT_EQ(stored(r), c.result) << "s[" << c.start << ":" << c.count << "] = " << c.value;
    }
}

struct SubCase {
    int32_t start, count;
    const char* result;
};

// SUBSTR: a start or count below 1 gives the empty string, as the compiler's capacity 0
// for such constants gives it; the text stops at the end of the string.
TEST(VmCore, SubstringsOfStartsAndCountsOutsideTheString) {
    const SubCase cases[] = {{2, 3, "ell"}, {0, 2, ""}, {-1, 9, ""}, {4, 10, "lo"},
                             {6, 1, ""},    {2, 0, ""}, {2, -3, ""}, {1, 5, "hello"}};
    for (const SubCase& c : cases) {
        // The substring goes into the string at 0 itself (the temporary).
        Bytes code = cat({text_literal("hello"), {OP_PUSH}, long_literal(c.start), {OP_PUSH},
                          long_literal(c.count), {OP_PUSH, OP_LDGLBADDR, 0, 0, OP_SUBSTR, 10,
                                                  OP_RET}});
        MachineRun r = run_image(with_string("zz", code), kCodeAt);
        ASSERT_EQ(r.status, VM_DONE) << r.stop;
        EXPECT_EQ(stored(r), c.result) << c.start << ":" << c.count;
    }
}

// FMTINT and FMTSTR: a positive width right-aligns, a negative one left-aligns, 0 takes the
// text; the fill and the base come before them from FMTSTRARG and FMTINTARG.
TEST(VmCore, FormattedNumbersAndStrings) {
    auto ext = [](int number) {
        return Bytes{uint8_t(OPCODE_EXT_BASE + number / 256), uint8_t(number % 256)};
    };
    struct FormatCase {
        Bytes code;
        const char* text;
    };
    const FormatCase cases[] = {
        {cat({long_literal(-42), {OP_PUSHLONG, OP_LDLITBYTE, 6}, ext(XOP_FMTINT)}), "   -42"},
        {cat({long_literal(42), {OP_PUSHLONG, OP_LDLITBYTE, uint8_t(-5)}, ext(XOP_FMTINT)}), "42   "},
        {cat({long_literal(12345), {OP_PUSHLONG, OP_LDZERO}, ext(XOP_FMTINT)}), "12345"},
        {cat({long_literal(255), {OP_PUSHLONG, OP_LDLITBYTE, 4, OP_PUSH}, text_literal("0"),
              {OP_PUSH, OP_LDLITBYTE, 16}, ext(XOP_FMTINTARG), {OP_POP}, ext(XOP_FMTSTRARG),
              {OP_POP}, ext(XOP_FMTINT)}),
         "00ff"},
        {cat({long_literal(-1), {OP_PUSHLONG, OP_LDLITBYTE, 0, OP_PUSH}, text_literal(" "),
              {OP_PUSH, OP_LDLITBYTE, 2}, ext(XOP_FMTINTARG), {OP_POP}, ext(XOP_FMTSTRARG),
              {OP_POP}, ext(XOP_FMTINT)}),
         "11111111111111111111111111111111"},
        {cat({text_literal("ab"), {OP_PUSHSTR, OP_LDLITBYTE, uint8_t(-4), OP_PUSH},
              text_literal("*"), ext(XOP_FMTSTRARG), {OP_POP}, ext(XOP_FMTSTR)}),
         "ab**"},
        {cat({text_literal("abcdef"), {OP_PUSHSTR, OP_LDLITBYTE, 3}, ext(XOP_FMTSTR)}), "abcdef"},
    };
    for (const FormatCase& c : cases) {
        Bytes code = c.code;
        for (uint8_t b : {uint8_t(OP_CMDEXT1), uint8_t(334 - 256), uint8_t(OP_RET)}) code.push_back(b);  // Message
        MachineRun r = run_image(code);
        ASSERT_EQ(r.status, VM_DONE) << r.stop;
        EXPECT_EQ(r.out, std::string(c.text) + "\n");
    }
}

// ---- Faults ----

struct FaultCase {
    const char* what;
    Bytes code;
    const char* message;
};

TEST(VmCore, FaultsStopTheRunWithTheirMessage) {
    const FaultCase cases[] = {
        {"jump", {OP_JMPS, 100}, "jump to 101 outside the code image"},
        {"call", {OP_CALL, 0x34, 0x12}, "call of 0x1234 outside the code image of 3 bytes"},
        {"byte", {OP_LDZERO, 148}, "unknown instruction byte 148"},
        {"cut", {OP_LDLITLONG, 1, 2}, "the code ends inside an instruction"},
        {"no RET", {OP_LDZERO}, "the code ends inside an instruction"},
        {"underflow", {OP_POP, OP_RET}, "stack underflow"},
        {"underflow after ENTER", {OP_ENTER, 8, 0, OP_ADD, OP_RET}, "stack underflow"},
        {"frame", {OP_LDLOCINTB, uint8_t(-4), OP_RET},
         "frame offset -4 is outside the frame (0 bytes of locals, 0 of parameters)"},
        {"frame past the locals", {OP_ENTER, 4, 0, OP_LDLOCINTB, uint8_t(-8), OP_RET},
         "frame offset -8 is outside the frame (4 bytes of locals, 0 of parameters)"},
        {"linkage", {OP_LDLOCINTB, 4, OP_RET},
         "frame offset 4 is outside the frame (0 bytes of locals, 0 of parameters)"},
        {"arguments", {OP_ENTERARGS, 4, 0, OP_RET}, "the body takes 4 bytes of arguments, the call passed 0"},
        {"index", {OP_LDGLBADDR, 0, 0, OP_PUSH, OP_LDLITBYTE, 2, OP_ARRIDX, 2, 0, OP_RET},
         "index 2 is outside the bound 2"},
        {"negative index", {OP_LDGLBADDR, 0, 0, OP_PUSH, OP_LDLITBYTE, uint8_t(-1), OP_ARRIDX, 2, 0, OP_RET},
         "index -1 is outside the bound 2"},
        {"division", {OP_LDONE, OP_PUSH, OP_LDZERO, OP_DIV, OP_RET}, "division by zero"},
        {"remainder", {OP_LDONE, OP_PUSH, OP_LDZERO, OP_MOD, OP_RET}, "division by zero"},
        {"storage", {OP_LDLITLONG, 0, 0, 0x50, 0, OP_LDIND, OP_RET},
         "4 bytes at address 0x500000 are no storage"},
        {"string", {OP_LDLITLONG, 0xFE, 0xFF, 0, 0, OP_STRLEN, OP_RET},
         "2 bytes at address 0xfffe are no storage"},
        {"recursion", {OP_CALL, 0, 0}, "stack overflow (20000 nested calls)"},
        {"binary", {OP_PREPBIN, OP_RET}, "routines of binary and dll blocks are not run"},
        {"command", {5, OP_RET}, "command BegWindow (number 5) is not simulated"},
        {"command number", {OP_CMDEXT5, 255, OP_RET}, "command number 1535 is not in the command table"},
        {"setting", {OP_QRYCFGINT, 200, OP_RET}, "integer configuration setting 200 does not exist"},
        {"base", {OP_PUSHZERO, OP_LDLITBYTE, 9, OP_PUSHLONG, OP_LDLITBYTE, 37, OP_PUSHINT, OP_CMDEXT3, 780 - 768, OP_RET},
         "Str with base 37"},
        {"menu", {OP_MENUCALL, 0, 0, OP_RET, 0, 0, 0, 0, 0, 0}, "menu at 0x0000: the first byte is 0xf6, not 0xf7"},
        {"short menu", {OP_MENUCALL, 0, 0, OP_RET}, "menu at 0x0000: the header passes the end of the image"},
    };
    for (const FaultCase& c : cases) {
        MachineRun r = run_image(c.code);
        EXPECT_EQ(r.status, VM_STOPPED) << c.what;
        EXPECT_EQ(r.stop, c.message) << c.what;
    }
    MachineRun r = run_image({OP_JMPS, uint8_t(-1)}, 0, 1000);   // a jump to itself
    EXPECT_EQ(r.stop, "the step limit of 1000 instructions is reached");
    EXPECT_EQ(vm_stop_report(), "at 0x0000 in the body at 0x0000: the step limit of 1000 instructions is reached");
}

// A halted run ends at once and may be followed by the next entry point.
TEST(VmCore, HaltEndsTheRunAndCanBeCleared) {
    MachineRun r = run_image({OP_LDONE, OP_HALT, OP_LDZERO, OP_RET});
    EXPECT_EQ(r.status, VM_HALTED);
    EXPECT_EQ(r.acc, 1);
    vm_clear_halt();
    EXPECT_EQ(vm_run_body(2), VM_DONE);
    EXPECT_EQ(vm_state.acc, 0);
}

// LOOPCMD repeats the command before it while the pushed count is above 1.
TEST(VmCore, RepeatCountLoops) {
    // Down(4) on five lines: LDLITBYTE 4, PUSH, Down, LOOPCMD -> Down.
    MachineRun r = run_image({OP_LDLITBYTE, 4, OP_PUSH, 28, OP_LOOPCMD, uint8_t(-2), OP_RET}, 0, 100,
                      {"1", "2", "3", "4", "5"});
    ASSERT_EQ(r.status, VM_DONE) << r.stop;
    EXPECT_EQ(sim_state.cursor.line, 5);
    EXPECT_EQ(vm_state.sp, VM_STACK_BASE + VM_STACK_BYTES);   // the count left the stack
    r = run_image({OP_LDLITBYTE, uint8_t(-3), OP_PUSH, 28, OP_LOOPCMD, uint8_t(-2), OP_RET}, 0, 100,
                  {"1", "2", "3"});
    EXPECT_EQ(sim_state.cursor.line, 2);   // a negative count runs the command once
}

// ---- Key literals ----

TEST(VmKey, LiteralsGiveTheCompilersKeyCodes) {
    struct KeyCase { const char* text; int32_t code; };
    for (KeyCase k : {KeyCase{"F1", 0x1070}, KeyCase{"Ctrl F11", 0x127A}, KeyCase{"Shift F1", 0x1170},
                      KeyCase{"CtrlAlt Del", 0x162E}, KeyCase{"a", 0x61}, KeyCase{"Shift a", 0x41},
                      KeyCase{"Ctrl A", 0x261}, KeyCase{"Shift 1", 0x21}, KeyCase{"Spacebar", 0x20},
                      KeyCase{"GreyEnter", 0x900D}, KeyCase{"KeyPad5", 0x2035}, KeyCase{"Grey*", 0x802A},
                      KeyCase{"Shift", 0x1110}, KeyCase{"0x1070", 0x1070}, KeyCase{"1070h", 0x1070},
                      KeyCase{"Grey5", KEY_NONE}, KeyCase{"KeyPadEnter", KEY_NONE},
                      KeyCase{"", KEY_NONE}, KeyCase{"Ctrl F11 x", KEY_NONE}, KeyCase{"Nope", KEY_NONE}})
        EXPECT_EQ(vmkey_parse(k.text), k.code) << k.text;
}

// ---- The documentation ----

TEST(VmDoc, ArdrunPageListsTheSimulatedCommands) {
    std::string page;
    ASSERT_TRUE(ScratchDir::read(std::string(ARDC_TEST_DATA) + "/../docs/ardrun.md", &page)) << "docs/ardrun.md missing";
    std::string updated;
    ASSERT_TRUE(simdoc::replace_list(page, &updated)) << "the marker lines are missing";
    EXPECT_TRUE(updated == page)
        << "docs/ardrun.md differs from the simulated editor's list: run build/simdoc docs/ardrun.md";
}

// ---- Compiled files, damaged ----

// Compiles a case of tests/ardrun/cases in the current folder; empty when it fails.
Bytes compile_case(const char* name, const char* options) {
    std::string src = std::string(ARDC_TEST_DATA) + "/ardrun/cases/" + name;
    ProgramRun r = program_run(program_path("ardc32") + " -q " + options + " " + src + " out.mac");
    std::string bytes;
    if (r.status < 0 || r.status > 1 || !ScratchDir::read("out.mac", &bytes)) return {};
    return Bytes(bytes.begin(), bytes.end());
}

struct Damage {
    int loaded = 0, refused = 0, done = 0, halted = 0, stopped = 0;
};

// Loads and runs one file the way ardrun does, with a small step limit; the status is
// whatever it is, but the machine must come back.
void run_damaged(const Bytes& file, Damage* d) {
    VmImage image;
    std::string error;
    if (!vmload_image(file, &image, &error)) {
        EXPECT_FALSE(error.empty());
        ++d->refused;
        return;
    }
    ++d->loaded;
    int32_t entry[3] = {image.file.header.entry[READER_WHEN_LOADED], image.file.header.entry[READER_MAIN],
                        image.file.header.entry[READER_WHEN_PURGED]};
    output.clear();
    vm_start(std::move(image), VmHooks{capture, sim_command, sim_menu}, 5000, false);
    sim_init({"one", "two", "three"}, {"1", "s", "2", "x"});
    for (int32_t e : entry) {
        if (e == READER_NO_ADDRESS) continue;
        VmStatus st = vm_run_body(uint32_t(e));
        if (st == VM_HALTED) {
            ++d->halted;
            vm_clear_halt();
        }
        if (st == VM_STOPPED) {
            EXPECT_FALSE(vm_state.stop_message.empty());
            EXPECT_FALSE(vm_stop_report().empty());
            ++d->stopped;
            return;
        }
    }
    ++d->done;
}

TEST(VmDamaged, EveryByteChangedAndRandomDamageNeverCrashTheMachine) {
    ScratchDir dir;
    struct Source { const char* name; const char* options; };
    const Source sources[] = {{"menu.s", ""}, {"procs.s", "-v"}, {"strings.s", ""},
                              {"arrays.si", "-v"}, {"loops.s", ""}};
    Damage d;
    // A longer run: ARDC_VM_DAMAGE_ROUNDS random changes per file (default 400), from the
    // generator seed ARDC_VM_DAMAGE_SEED.
    const char* rounds_text = std::getenv("ARDC_VM_DAMAGE_ROUNDS");
    const char* seed_text = std::getenv("ARDC_VM_DAMAGE_SEED");
    int rounds = rounds_text ? std::atoi(rounds_text) : 400;
    std::mt19937 rng(seed_text ? unsigned(std::atol(seed_text)) : 20270102u);
    for (const Source& s : sources) {
        Bytes file = compile_case(s.name, s.options);
        ASSERT_FALSE(file.empty()) << s.name;
        Damage sound;
        run_damaged(file, &sound);
        EXPECT_EQ(sound.loaded, 1) << s.name;
        for (size_t at = 0; at < file.size(); ++at)
            for (uint8_t delta : {1, 0x80, 0xFF}) {
                Bytes bad = file;
                bad[at] = uint8_t(bad[at] + delta);
                run_damaged(bad, &d);
            }
        for (int i = 0; i < rounds; ++i) {
            Bytes bad = file;
            int changes = 1 + int(rng() % 8);
            for (int k = 0; k < changes; ++k) bad[rng() % bad.size()] = uint8_t(rng());
            if (rng() % 4 == 0) bad.resize(rng() % bad.size());
            run_damaged(bad, &d);
        }
    }
    // Most damage to the header and the blocks is refused by the loader; damage to the code
    // mostly stops the run; some leaves a macro that still runs to its end.
    EXPECT_GT(d.refused, 1000);
    EXPECT_GT(d.stopped, 1000);
    EXPECT_GT(d.done, 1000);
    std::printf("damaged files: %d refused, %d loaded (%d ran to the end, %d stopped, %d halted)\n",
                d.refused, d.loaded, d.done, d.stopped, d.halted);
}

// ---- The program ----

ProgramRun run_ardrun(const std::string& args) { return program_run(program_path("ardrun") + " " + args); }

TEST(ArdrunProgram, ExitStatusesAndMessages) {
    if (!program_built("ardrun")) GTEST_SKIP() << "no ardrun";
    ScratchDir dir;
    Bytes file = compile_case("entry_points.s", "");
    ASSERT_FALSE(file.empty());
    ScratchDir::write("good.mac", file);
    ProgramRun good = run_ardrun("good.mac");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "loaded\nmain\npurged\n");
    EXPECT_EQ(good.err, "");

    ScratchDir::write("cut.mac", Bytes(file.begin(), file.end() - 3));
    ProgramRun cut = run_ardrun("cut.mac");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err.rfind("ardrun: cut.mac: truncated: ", 0), 0u) << cut.err;

    ScratchDir::write("text.mac", Bytes({'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(run_ardrun("text.mac").err, "ardrun: text.mac: too short for a signature: 5 bytes\n");

    ProgramRun missing = run_ardrun("missing.mac");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "ardrun: missing.mac: cannot read the file: No such file or directory\n");
    ProgramRun call = run_ardrun("--call Nothing good.mac");
    EXPECT_EQ(call.status, 2);
    EXPECT_EQ(call.err, "ardrun: good.mac: no public procedure Nothing\n");
    EXPECT_EQ(run_ardrun("--key '<Nope>' good.mac").err, "ardrun: not a key: <Nope>\n");
    EXPECT_EQ(run_ardrun("--buffer missing.txt good.mac").err,
              "ardrun: missing.txt: cannot read the file: No such file or directory\n");
    for (const char* usage : {"", "--max-steps 0 good.mac", "--max-steps x good.mac", "--bogus good.mac",
                              "a.mac b.mac", "--call A --key '<F1>' good.mac", "--call"}) {
        ProgramRun u = run_ardrun(usage);
        EXPECT_EQ(u.status, 2) << usage;
        EXPECT_EQ(u.err.rfind("usage: ardrun [options] FILE.mac\n", 0), 0u) << usage;
    }
    ProgramRun help = run_ardrun("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: ardrun [options] FILE.mac\n", 0), 0u);

    // A file with nothing to run.
    ScratchDir::write("keys.mac", compile_case("key_sequence.s", ""));
    ProgramRun nothing = run_ardrun("keys.mac");
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err, "ardrun: keys.mac: the file has no Main, WhenLoaded or WhenPurged; name a "
                           "body with --call or --key\n");
    // --trace: one line per instruction before it runs.
    ProgramRun trace = run_ardrun("--trace --key '<Alt K><B>' keys.mac");
    EXPECT_EQ(trace.status, 0);
    EXPECT_NE(trace.out.find("LDLITSTR (8 bytes)"), std::string::npos) << trace.out;
    EXPECT_NE(trace.out.find("RET"), std::string::npos) << trace.out;
    EXPECT_NE(trace.out.find("alt k, b\n"), std::string::npos) << trace.out;
}

}  // namespace
