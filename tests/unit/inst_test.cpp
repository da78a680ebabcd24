// The interface installation: burning into a stand-in executable (a few bytes around a
// configuration area that carries the signature), byte for byte; the failures that must
// leave the old executable as it was; the separate files; the recorded source name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/opt.h"
#include "codegen/code.h"
#include "output/inst.h"
#include "output/out.h"
#include "run_trap.h"
#include "scratch_dir.h"
#include "sections/cfgarea.h"
#include "symbols/sym.h"

namespace {

using Bytes = std::string;   // file contents

// Stores the low byte first, so 12411 (0x307B) becomes 7B 30. The string must already reach past
// at + 1, since nothing here makes it longer.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
// Low half first, which makes the four bytes little-endian throughout, the order get32 reads back.
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
// Each char goes through uint8_t first: where char is signed, a byte 0xFF would otherwise widen to
// -1 and spoil the upper bits.
uint32_t get16(const Bytes& b, size_t at) {
    return uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8);
}
// get16 returns an unsigned 32-bit value, so shifting the high half by 16 cannot run into a sign
// bit.
uint32_t get32(const Bytes& b, size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }

// ---- The stand-in executable ----

const Bytes kPrefix = "MZ stand-in code";   // 16 bytes before the area
const Bytes kSuffix = "-more code-";        // 11 bytes after it
const size_t kAreaAt = 16;
const size_t kAreaSize = 3997;
// Offset within the area, not the file. The bytes before it are the header that an interface image
// shares; the 3668 bytes from here to the end are the settings.
const size_t kSettingsAt = 329;

// An editor's configuration area: the signature with this version and kind 5, then bytes
// of a pattern (the settings and header fields the editor shipped with), the field at 58
// holding exe_length.
Bytes editor_area(uint32_t version, uint32_t exe_length) {
    Bytes area(kAreaSize, 0);
    // The factor 37 is odd, so the pattern repeats only after 256 bytes and neighbours differ. A
    // field that is shifted, lost or overwritten by mistake therefore shows up in a byte
    // comparison. Offset 10, for example, gets 381 & 0xFF = 125.
    for (size_t i = 10; i < kAreaSize; i++) area[i] = char((i * 37 + 11) & 0xFF);
    const char signature[] = "\xFF\xFFQuenz";
    // Seven bytes replace seven, so the area keeps its size and the terminating NUL of the literal
    // is left out.
    area.replace(0, 7, signature, 7);
    put16(area, 7, version);
    area[9] = 5;
    // Written after the pattern loop because it overwrites bytes 58 to 61 of it.
    put32(area, 58, exe_length);
    return area;
}

// With exe_length 0 the executable records no earlier interface. To imitate one that has an
// interface, pass 4024 as the length together with the appended bytes, which then begin exactly at
// that offset.
Bytes standin(uint32_t version = 12411, uint32_t exe_length = 0, const Bytes& appended = "") {
    return kPrefix + editor_area(version, exe_length) + kSuffix + appended;
}

// ---- The compilation's parts ----

// Publics area with the single entry "++main++" at address 4.
const uint8_t kPublics[26] = {0x1A, 0, 1, 0, 0x14, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                              8, '+', '+', 'm', 'a', 'i', 'n', '+', '+'};
// The entry address 4 used in the publics, the header and with_interface points at the fifth byte,
// 165. The length 8 also appears in the expected block table and in kImageLength.
const uint8_t kCode[8] = {5, 0, 0, 0, 165, 182, 0, 151};
const uint8_t kKeyData[12] = {2, 0, 1, 0, 0x41, 0x10, 0x2A, 0x01, 0, 0, 0xFF, 0xFF};

// The interface header the image must start with, from the layout rules: signature kind
// 5, Main at 4, block table (12,0) (26,12) (8,38), no text offsets, the name at 74.
Bytes expected_image_header(const char* name) {
    // Starts as 329 zero bytes, so fields not set below are expected to be zero, including the NUL
    // after the name.
    Bytes h(kSettingsAt, 0);
    const char signature[] = "\xFF\xFFQuenz";
    h.replace(0, 7, signature, 7);
    put16(h, 7, 12411);
    h[9] = 5;
    put32(h, 10, 4);
    // Offsets 14, 18 and 22 are the entry addresses besides Main; all bits set means that the
    // macro has no such entry.
    for (int i = 1; i < 4; i++) put32(h, 10 + 4 * i, 0xFFFFFFFF);
    // Three records of six bytes, a 16-bit length and a 32-bit offset. Offsets count from the end
    // of the header: key data 12 bytes at 0, publics 26 at 12, code 8 at 12 + 26 = 38. This is the
    // order in which expected_image joins the blocks.
    put16(h, 26, 12), put32(h, 28, 0);
    put16(h, 32, 26), put32(h, 34, 12);
    put16(h, 38, 8), put32(h, 40, 38);
    put32(h, 50, 0xFFFFFFFF);
    put32(h, 54, 0xFFFFFFFF);
    // Replaces as many zeros as the name has characters, so the header stays 329 bytes long.
    h.replace(74, strlen(name), name);
    return h;
}

Bytes expected_image(const char* name = "my.ui") {
    // The lengths are passed explicitly because the arrays contain zero bytes, at which a string
    // built from the pointer alone would stop.
    return expected_image_header(name) + Bytes((const char*)kKeyData, sizeof kKeyData) +
           Bytes((const char*)kPublics, sizeof kPublics) + Bytes((const char*)kCode, sizeof kCode);
}
// Comes to 375. It must follow any change to the three arrays above, since the tests expect it
// both as the growth of the file and in the area's field at 70.
const uint32_t kImageLength = 329 + 12 + 26 + 8;

// The current UTC time packed, as a 32-bit value that grows with time (date high).
uint32_t packed_now() {
    uint16_t date, time;
    plat_pack_dos_time(int64_t(::time(nullptr)), false, &date, &time);
    // The cast comes before the shift because a uint16_t would be promoted to int, and a date with
    // its top bit set would overflow it.
    return (uint32_t(date) << 16) | time;
}

// Gives the permission bits without the file type, or -1 when the file cannot be examined, a value
// no real mode equals.
int mode_of(const char* name) {
    struct stat st;
    return stat(name, &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The printed number is the class base plus the message number: warning 320 appears as 1320, error
// 228 as 2228. The position (0,0) is expected because these messages belong to no source line.
std::string warning(int number, const char* text) {
    return "Warning " + std::to_string(1000 + number) + "  (0,0)      " + text + "\n";
}
std::string error(int number, const char* text) {
    return "Error   " + std::to_string(2000 + number) + "  (0,0)      " + text + "\n";
}

struct Install : ::testing::Test {
    ScratchDir dir;
    uint32_t before = 0, after = 0;   // the time around the run
    // Read while the fixture is constructed, before SetUp points HOME elsewhere.
    std::string saved_home = getenv("HOME") ? getenv("HOME") : "";

    // HOME is restored here and not in TearDown, because the failure test calls TearDown and SetUp
    // again between its cases.
    ~Install() override { setenv("HOME", saved_home.c_str(), 1); }

    void SetUp() override {
        trap_reset();
        sym_init();
        sym_init_predefined();
        code_init();
        cfgarea_init();
        out_init();
        inst_init();
        // These names are defaults: "my.ui" is what the expected header records, and tests that
        // need another editor name overwrite the second one before run().
        file_copy_name(file_state.source_name, "my.ui");
        file_copy_name(file_state.editor_name, "k32.exe");
        opt_state.burn_in = true;
        // Keeps a failed burn-in from asking for separate files; tests of the question clear it
        // and supply input_text.
        opt_state.no_prompt = true;
        // Clears the home directory of the machine running the tests, which could otherwise
        // shorten the recorded source name.
        unsetenv("USERPROFILE"), unsetenv("HOMEDRIVE"), unsetenv("HOMEPATH");
        setenv("HOME", "/nonexistent-home", 1);
    }
    void TearDown() override {
        // All of this state is global and outlives the fixture object, so the hooks and the input
        // text are cleared before another test starts.
        inst_init();
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
        plat_state.input_text = nullptr;
        file_init();
    }

    // The interface macro: key data, "++main++" and 8 bytes of code.
    void with_interface() {
        // Call only after SetUp, which prepares the code buffer and the symbols. The lengths set
        // here are the ones the expected block table states, and the address 4 agrees with the
        // entry in kPublics.
        code_bytes(sizeof kCode, kCode);
        memcpy(sym_state.publics, kPublics, sizeof kPublics);
        sym_state.publics_used = sizeof kPublics;
        memcpy(sym_state.key_data, kKeyData, sizeof kKeyData);
        sym_state.key_data_length = sizeof kKeyData;
        sym_state.entry[ENTRY_MAIN]->address = 4;
    }
    // A configuration section: one setting changed.
    void with_config() {
        cfgarea_set_compiled(true);
        // Setting 0 lies at offset 3611 of the area, where the burn-in test looks for 1234.
        cfgarea_store_int_setting(0, 1234);
    }
    // The output stage as the driver runs it, then the files closed as at the end.
    void run() {
        // The clock is read on both sides of the stage, so a stored time can be checked as a range
        // even if the clock ticks meanwhile. RUN_TRAPPED lets the second reading happen even when
        // the stage ends the program.
        before = packed_now();
        RUN_TRAPPED(out_write_result());
        after = packed_now();
    }
    // A date and time field pair that holds the time of the run.
    void expect_run_time(const Bytes& file, size_t at) {
        // The date is stored before the time. get32 would put the time in the high half, where
        // comparing with packed_now would no longer follow the order of time.
        uint32_t t = (get16(file, at) << 16) | get16(file, at + 2);
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
};

// ---- Burning in ----

TEST_F(Install, BurnInRewritesTheAreaAndAppendsTheImage) {
    with_interface();
    with_config();
    ScratchDir::write("k32.exe", standin());
    // An unusual mode, so that a replacement file created with default permissions would be
    // noticed.
    chmod("k32.exe", 0751);
    run();
    EXPECT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_EQ(trap_output,
              "\nBurning configuration into file 'k32.exe'\n"
              "Installation successful! Interface burned into editor.\n");
    Bytes got = ScratchDir::read("k32.exe");
    Bytes old = standin();
    // 4024 + 375 = 4399 bytes. A fatal assertion, because the substr calls below rely on the
    // length.
    ASSERT_EQ(got.size(), old.size() + kImageLength);
    Bytes area = got.substr(kAreaAt, kAreaSize);
    expect_run_time(area, 62);   // configuration installed
    expect_run_time(area, 66);   // interface installed
    Bytes want = old.substr(kAreaAt, kAreaSize);
    want[9] = 5;
    put32(want, 58, uint32_t(old.size()));   // the executable without an interface
    // The two time stamps, already checked as ranges, are copied from the result so that the rest
    // of the area can be compared exactly.
    want.replace(62, 8, area, 62, 8);
    put32(want, 70, kImageLength);
    // The expected settings come from the compiler's own area, not from the old executable:
    // installing a configuration replaces all of them, not just the changed one.
    want.replace(kSettingsAt, kAreaSize - kSettingsAt,
                 (const char*)cfgarea_state.area + kSettingsAt, kAreaSize - kSettingsAt);
    EXPECT_EQ(get16(want, 3611), 1234u);   // the changed setting is among them
    EXPECT_EQ(area, want);
    EXPECT_EQ(got.substr(0, kAreaAt), kPrefix);
    EXPECT_EQ(got.substr(kAreaAt + kAreaSize, kSuffix.size()), kSuffix);
    EXPECT_EQ(got.substr(old.size()), expected_image());
    EXPECT_EQ(mode_of("k32.exe"), 0751);
    EXPECT_EQ(ScratchDir::list(), "k32.exe");   // no work file left
}

TEST_F(Install, TheAlternativeMarkGivesKind254) {
    with_config();
    opt_state.alt_install_mark = true;
    ScratchDir::write("k32.exe", standin());
    run();
    // The cast matters where char is signed: the byte 254 would otherwise compare as -2.
    EXPECT_EQ(uint8_t(ScratchDir::read("k32.exe")[kAreaAt + 9]), 254);
}

TEST_F(Install, ASecondInstallationReplacesTheEarlierInterface) {
    with_interface();
    uint32_t base = uint32_t(kPrefix.size() + kAreaSize + kSuffix.size());
    Bytes old = standin(12411, base, "an interface appended before");
    ScratchDir::write("k32.exe", old);
    run();
    Bytes got = ScratchDir::read("k32.exe");
    // The file was 4024 + 28 = 4052 bytes. The new length counts from the recorded 4024, so the
    // old interface must be gone and not merely followed by the new one.
    ASSERT_EQ(got.size(), base + kImageLength) << trap_output;
    Bytes area = got.substr(kAreaAt, kAreaSize);
    expect_run_time(area, 66);
    Bytes want = old.substr(kAreaAt, kAreaSize);   // no configuration: settings as they were
    want.replace(66, 4, area, 66, 4);
    put32(want, 70, kImageLength);
    EXPECT_EQ(area, want);
    EXPECT_EQ(get32(area, 58), base);
    EXPECT_EQ(got.substr(base), expected_image());
}

TEST_F(Install, ConfigurationAloneKeepsTheWholeExecutable) {
    with_config();
    uint32_t base = uint32_t(kPrefix.size() + kAreaSize + kSuffix.size());
    Bytes old = standin(12411, base, "an interface appended before");
    ScratchDir::write("k32.exe", old);
    run();
    Bytes got = ScratchDir::read("k32.exe");
    ASSERT_EQ(got.size(), old.size()) << trap_output;
    Bytes area = got.substr(kAreaAt, kAreaSize);
    expect_run_time(area, 62);
    // Compares the whole file, so area offsets have kAreaAt added. Only the configuration time and
    // the settings may differ.
    Bytes want = old;
    want.replace(kAreaAt + 62, 4, area, 62, 4);
    want.replace(kAreaAt + kSettingsAt, kAreaSize - kSettingsAt,
                 (const char*)cfgarea_state.area + kSettingsAt, kAreaSize - kSettingsAt);
    EXPECT_EQ(got, want);   // offsets 66 to 73 and the old interface unchanged
}

// ---- Failures leave the executable as it was ----

struct FailureCase {
    const char* what;
    Bytes executable;
    // The two flags choose which of with_interface and with_config prepares the case; with both
    // false there is nothing to install.
    bool interface;       // an interface macro to append
    bool config;          // a configuration section
    std::string output;   // after the "Burning" line
};

TEST_F(Install, FailedBurnInsLeaveTheExecutableAndReport228) {
    const std::string failed = "Unable to burn in interface - continuing...\n" +
                               error(228, "Error burning in configuration in 'k32.exe'");
    const FailureCase cases[] = {
        {"no configuration area", kPrefix + kSuffix, true, true,
         warning(320, "Configuration area not found") + failed},
        {"an area cut off by the end of the file", standin().substr(0, kAreaAt + 3000), false,
         true, warning(320, "Configuration area not found") + failed},
        {"a recorded length past the end", standin(12411, 1000000), true, false,
         warning(320, "Configuration area not found") + failed},
        {"nothing to install", standin(), false, false, failed},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once and calls TearDown after the last case, so
        // this order keeps the calls paired and gives each case fresh state. The scratch directory
        // remains, and k32.exe is written anew.
        TearDown();
        SetUp();
        if (c.interface) with_interface();
        if (c.config) with_config();
        ScratchDir::write("k32.exe", c.executable);
        run();
        EXPECT_EQ(trap_output, "\nBurning configuration into file 'k32.exe'\n" + c.output);
        EXPECT_EQ(diag_state.exit_code, 2);
        EXPECT_EQ(ScratchDir::read("k32.exe"), c.executable);
        EXPECT_EQ(ScratchDir::list(), "k32.exe");
    }
}

TEST_F(Install, AVersionMismatchEndsTheRun) {
    with_interface();
    // One below the 12411 that the expected header carries. Unlike the failures above, this one
    // ends the run at once, without the "continuing" line or error 228.
    Bytes old = standin(12410);
    ScratchDir::write("k32.exe", old);
    run();
    EXPECT_EQ(trap_output, "\nBurning configuration into file 'k32.exe'\n" +
                               warning(321, "Version number mismatch"));
    EXPECT_EQ(trap_exit_code, 2);   // nothing installed: a failed run
    EXPECT_EQ(ScratchDir::read("k32.exe"), old);
    EXPECT_EQ(ScratchDir::list(), "k32.exe");
}

TEST_F(Install, AFailedWriteRemovesTheWorkFile) {
    with_interface();
    Bytes old = standin();
    ScratchDir::write("k32.exe", old);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // 4024 + 100 = 4124 is less than the 4399 bytes needed, so writing fails partway. Only the
    // soft limit is lowered, which lets the process raise it again. Exceeding it also sends
    // SIGXFSZ, whose default action ends the process, so the test depends on that signal not being
    // left at its default.
    small.rlim_cur = old.size() + 100;   // the new executable does not fit
    setrlimit(RLIMIT_FSIZE, &small);
    run();
    // The limit holds for the whole process, so it is restored before anything else is written.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_NE(trap_output.find(warning(314, "Disk full")), std::string::npos) << trap_output;
    EXPECT_NE(trap_output.find(error(228, "Error burning in configuration in 'k32.exe'")),
              std::string::npos);
    EXPECT_EQ(ScratchDir::read("k32.exe"), old);
    EXPECT_EQ(ScratchDir::list(), "k32.exe");
}

TEST_F(Install, AnEditorThatIsALinkIsNotReplaced) {
    with_interface();
    Bytes old = standin();
    ScratchDir::write("real.exe", old);
    ASSERT_EQ(symlink("real.exe", "k32.exe"), 0);
    run();
    EXPECT_NE(trap_output.find("Warning 1311"), std::string::npos) << trap_output;
    struct stat st;
    // lstat looks at the link itself; stat would follow it to real.exe and could not tell whether
    // the link survived.
    ASSERT_EQ(lstat("k32.exe", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ScratchDir::read("real.exe"), old);
    EXPECT_EQ(ScratchDir::list(), "k32.exe real.exe");
}

TEST_F(Install, NoWorkFileAfterSixteenAttempts) {
    with_interface();
    // The directory does not exist, so no name tried in it can be created, and a single error is
    // expected for all the attempts.
    RUN_TRAPPED(EXPECT_EQ(inst_create_work_file(".exe", "no-such-dir/k32.exe"), FILE_NO_SLOT));
    EXPECT_EQ(trap_output, error(339, "Cannot create work file"));
}

TEST_F(Install, WorkFilesAreHexNamesInTheTargetsDirectory) {
    mkdir("sub", 0777);
    // Starts as "no slot" so that an exit trapped inside the call still fails the assertion below.
    int slot = FILE_NO_SLOT;
    RUN_TRAPPED(slot = inst_create_work_file(".mac", "sub/vkeui.dat"));
    ASSERT_NE(slot, FILE_NO_SLOT) << trap_output;
    std::string name = inst_state.work_name;
    ASSERT_EQ(name.substr(0, 4), "sub/");
    // "sub/" and ".mac" take four characters each, so a longer name has at least one digit between
    // them.
    ASSERT_GT(name.size(), 8u);
    EXPECT_EQ(name.substr(name.size() - 4), ".mac");
    // The search starts after "sub/" and must stop first at the dot of the extension, which proves
    // that everything between is a lower-case hexadecimal digit.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 4), name.size() - 4) << name;
    EXPECT_EQ(ScratchDir::list("sub"), name.substr(4));
    // Marking the slot before closing it is what makes file_close remove the file; the empty
    // listing afterwards confirms it.
    file_mark_incomplete(slot);
    file_close(slot);
    EXPECT_EQ(ScratchDir::list("sub"), "");
}

// ---- The fallback and separate files ----

TEST_F(Install, AnsweringYesWritesSeparateFiles) {
    with_interface();
    // No k32.exe is created here, so the burn-in fails on opening it and the question follows.
    // Having taken the fallback, the run keeps exit code 1, not the 2 of a failed installation.
    opt_state.no_prompt = false;
    plat_state.input_text = "y\n";
    run();
    EXPECT_EQ(trap_output,
              "\nBurning configuration into file 'k32.exe'\n" +
                  warning(305, "Error opening file 'k32.exe'") +
                  "Unable to burn in interface - continuing...\n"
                  "Create separate automatically-loaded interface file(s) instead? [Y/N] "
                  "Creating separate user-interface file 'vkeui.dat'\n"
                  "Installation successful! Separate interface file(s) created.\n");
    EXPECT_EQ(diag_state.exit_code, 1);
    EXPECT_EQ(ScratchDir::read("vkeui.dat"), expected_image());
    EXPECT_EQ(ScratchDir::list(), "vkeui.dat");
}

TEST_F(Install, AnsweringNoEndsWith228) {
    with_interface();
    opt_state.no_prompt = false;
    plat_state.input_text = "n\n";
    // With an empty editor name the message shows the default, 'j.exe'.
    file_state.editor_name[0] = 0;
    run();
    EXPECT_NE(trap_output.find("[Y/N] " + error(228, "Error burning in configuration in 'j.exe'")),
              std::string::npos)
        << trap_output;
    EXPECT_EQ(ScratchDir::list(), "");
}

TEST_F(Install, SeparateFilesHoldTheImageAndTheWholeArea) {
    with_interface();
    with_config();
    opt_state.separate_files = true;
    mkdir("out", 0777);
    // A name ending in a separator serves as the directory for both files. No "Burning" line is
    // expected, as separate_files goes straight to them even though SetUp has set burn_in.
    file_copy_name(file_state.editor_name, "out/");
    run();
    EXPECT_EQ(trap_output,
              "Creating separate user-interface file 'out/vkeui.dat'\n"
              "Creating separate settings files 'out/vkecfg.dat'\n"
              "Installation successful! Separate interface file(s) created.\n");
    EXPECT_EQ(trap_exit_code, -1);
    EXPECT_EQ(ScratchDir::read("out/vkeui.dat"), expected_image());
    // The settings file starts with the same header as the image, entries and block table
    // included, but with kind 1 instead of 5. Adding the 3668 bytes of settings gives the full
    // 3997.
    Bytes area = expected_image_header("my.ui");
    area[9] = 1;
    area.append((const char*)cfgarea_state.area + kSettingsAt, kAreaSize - kSettingsAt);
    EXPECT_EQ(ScratchDir::read("out/vkecfg.dat"), area);
    EXPECT_EQ(ScratchDir::list("out"), "vkecfg.dat vkeui.dat");
}

TEST_F(Install, AReplacedSeparateFileKeepsItsMode) {
    with_interface();
    opt_state.separate_files = true;
    file_copy_name(file_state.editor_name, "");
    ScratchDir::write("vkeui.dat", "old interface");
    // Neither the burn-in's mode nor a usual default, so finding it afterwards shows that it was
    // taken from the old file.
    chmod("vkeui.dat", 0600);
    run();
    EXPECT_EQ(ScratchDir::read("vkeui.dat"), expected_image()) << trap_output;
    EXPECT_EQ(mode_of("vkeui.dat"), 0600);
    EXPECT_EQ(ScratchDir::list(), "vkeui.dat");
}

TEST_F(Install, GuiStartupFlagsForceSeparateFilesAfterABurnIn) {
    with_interface();
    with_config();
    // The bit 0x10 in this setting asks for separate files in addition to the burn-in, so the
    // output has both success messages and all three files are checked.
    cfgarea_store_int_setting(60, 0x10);   // GuiStartupFlags
    opt_state.no_prompt = false;       // no question is asked all the same
    ScratchDir::write("k32.exe", standin());
    run();
    EXPECT_EQ(trap_output,
              "\nBurning configuration into file 'k32.exe'\n"
              "Installation successful! Interface burned into editor.\n"
              "Creating separate user-interface file 'vkeui.dat'\n"
              "Creating separate settings files 'vkecfg.dat'\n"
              "Installation successful! Separate interface file(s) created.\n");
    EXPECT_EQ(ScratchDir::read("k32.exe").size(), standin().size() + kImageLength);
    EXPECT_EQ(ScratchDir::read("vkeui.dat"), expected_image());
    EXPECT_EQ(ScratchDir::read("vkecfg.dat").size(), kAreaSize);
}

// ---- The recorded source name ----

struct NameCase {
    const char* what;
    const char* profile;   // USERPROFILE, nullptr: not set
    const char* drive;     // HOMEDRIVE
    const char* path;      // HOMEPATH
    const char* home;      // HOME
    bool quiet_no_prompt;  // -q and -! together
    const char* source;
    const char* recorded;
};

TEST_F(Install, RecordedNameTable) {
    const NameCase cases[] = {
        {"profile shortened", "C:\\Users\\ann", nullptr, nullptr, "/h", false,
         "C:\\Users\\ann\\ui\\my.ui", "~\\ui\\my.ui"},
        {"case-insensitive", "c:\\users\\ANN", nullptr, nullptr, nullptr, false,
         "C:\\Users\\ann\\my.ui", "~\\my.ui"},
        {"no separator needed after the match", "/home/ann", nullptr, nullptr, nullptr, false,
         "/home/anna/my.ui", "~a/my.ui"},
        {"drive and path", nullptr, "C:", "\\Users\\bob", "/h", false,
         "C:\\Users\\bob\\my.ui", "~\\my.ui"},
        {"HOME last", nullptr, nullptr, nullptr, "/home/ann", false, "/home/ann/ui/my.ui",
         "~/ui/my.ui"},
        {"either separator matches", nullptr, nullptr, nullptr, "/home/ann", false,
         "\\home\\ann\\my.ui", "~\\my.ui"},
        {"not under home", nullptr, nullptr, nullptr, "/home/ann", false, "/srv/my.ui",
         "/srv/my.ui"},
        {"an empty profile shortens nothing", "", nullptr, nullptr, "/srv", false, "/srv/my.ui",
         "/srv/my.ui"},
        {"digit directory to ui", nullptr, nullptr, nullptr, nullptr, true,
         "C:\\vke\\4.51\\my.ui", "C:\\vke\\ui\\my.ui"},
        {"digit directory, slashes", nullptr, nullptr, nullptr, nullptr, true,
         "/opt/vke/4.51/my.ui", "/opt/vke/ui/my.ui"},
        {"relative digit directory", nullptr, nullptr, nullptr, nullptr, true, "4.51/my.ui",
         "ui/my.ui"},
        {"other directories stay", nullptr, nullptr, nullptr, nullptr, true,
         "C:\\vke\\v4\\my.ui", "C:\\vke\\v4\\my.ui"},
        {"no directory", nullptr, nullptr, nullptr, nullptr, true, "my.ui", "my.ui"},
        {"digit rule needs -q and -!", nullptr, nullptr, nullptr, nullptr, false,
         "C:\\vke\\4.51\\my.ui", "C:\\vke\\4.51\\my.ui"},
    };
    // A null value removes the variable, while "" sets it to empty. The table needs the
    // difference: an empty USERPROFILE still counts as set and keeps HOME=/srv from shortening
    // "/srv/my.ui".
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        set("USERPROFILE", c.profile);
        set("HOMEDRIVE", c.drive);
        set("HOMEPATH", c.path);
        set("HOME", c.home);
        // Both options are assigned for each row, as SetUp leaves no_prompt on and an earlier row
        // may have set quiet.
        opt_state.quiet = c.quiet_no_prompt;
        opt_state.no_prompt = c.quiet_no_prompt;
        char out[FILE_NAME_SIZE];
        // The home directory is compared as a plain prefix: "/home/ann" also matches
        // "/home/anna/my.ui" and leaves "~a/my.ui". With both options on, a last directory
        // starting with a digit becomes "ui", so "4.51/my.ui" gives "ui/my.ui" while "v4" stays.
        inst_recorded_name(c.source, out);
        EXPECT_STREQ(out, c.recorded);
    }
    // The destructor restores only HOME, so these three are cleared here for whatever runs next in
    // the process.
    unsetenv("USERPROFILE"), unsetenv("HOMEDRIVE"), unsetenv("HOMEPATH");
}

}  // namespace
