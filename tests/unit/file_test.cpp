// The file module: name settling, the source stack and its block reader, outputs that
// reach their final name only when complete (also when that name became a directory), the
// wrappers' messages for operations that fail or the system refuses, file_shutdown's
// clean-up, the directory search and the editor's default names.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/opt.h"
#include "front/lex.h"
#include "run_trap.h"
#include "scratch_dir.h"

namespace {

// A message line as the diagnostics print it: tag, code, position padded to 12, text.
std::string message(int code, const std::string& position, const std::string& text) {
    // The tag word is padded to eight characters in each of the three cases, so the code starts in
    // the same column: 2344 gives "Error   2344 ", while a code below 1000 gives "Note    " and is
    // zero-padded to four digits.
    const char* name = code >= 2000 ? "Error   " : code >= 1000 ? "Warning " : "Note    ";
    std::string pos = " " + position;
    // resize pads a short position and would also cut a long one: " (3,10)" has 7 characters and
    // gains 5 spaces, but a position of more than 11 characters would lose its end.
    pos.resize(12, ' ');
    // Eight characters of name, four digits, a space and the terminator take 14 of the 16 bytes.
    char tag[16];
    snprintf(tag, sizeof tag, "%s%04d ", name, code);
    return tag + pos + text + "\n";
}

// The line of a fatal message at (0,0).
std::string fatal_line(int number, const std::string& text) {
    return message(2000 + number, "(0,0)", text);
}

// Googletest builds a new fixture for each test, so each one starts with its own scratch
// directory. The tests pass relative names straight to the module and to system calls such as
// mkdir, and so depend on that directory being the current one.
class FileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { trap_reset(); }
    // TearDown runs before the members are destroyed, so the scratch directory still exists while
    // file_init puts the module back to its starting state. The exit hook lives in global state
    // and would otherwise outlast the test.
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        file_init();
    }
};

// ---- Name settling ----

struct SettleCase {
    const char* what;
    // True makes ext replace an extension that is already there (out.xyz becomes out.mac); false
    // uses ext only as a default, so list.txt stays as it is.
    bool force;
    const char* ext;
    // Supplies the file part when name is empty or is a directory.
    const char* source;
    // Starting content of the buffer that file_settle_name rewrites in place.
    const char* name;
    const char* settled;
};

// Settling looks at the disk as well as the text, so the files and the directory made first are
// part of the cases. Both "prog" rows, for example, run with a file called prog present, and the
// name without a dot still becomes prog.s.
TEST_F(FileTest, SettleNameTable) {
    // The row that names "build" without a separator relies on this directory existing; nothing in
    // the text itself marks it as a directory.
    mkdir("build", 0777);
    ScratchDir::write("prog", "");
    // Differs from the row's "stored.s" only in letter case, which is what lets the test see the
    // stored spelling being taken over.
    ScratchDir::write("Stored.S", "");
    const SettleCase cases[] = {
        {"no extension gets the default", false, ".s", "prog", "prog", "prog.s"},
        {"a final dot keeps no extension", false, ".s", "prog.", "prog.", "prog"},
        {"an extension is kept", false, ".s", "prog.txt", "prog.txt", "prog.txt"},
        {"stored spelling replaces the file part", false, ".s", "stored.s", "stored.s", "Stored.S"},
        {"empty output takes the source", true, ".mac", "prog.s", "", "prog.mac"},
        {"output extension is replaced", true, ".mac", "prog.s", "out.xyz", "out.mac"},
        {"output beside a source in a directory", true, ".mac", "src/prog.s", "", "src/prog.mac"},
        {"existing directory receives the source's name", true, ".mac", "src/prog.s", "build", "build/prog.mac"},
        {"directory with its separator", true, ".mac", "prog.s", "build/", "build/prog.mac"},
        {"directory written with a backslash", true, ".mac", "prog.s", "build\\", "build\\prog.mac"},
        {"-m alone", false, ".map", "prog.s", "", "prog.map"},
        {"-m with an extension", false, ".map", "prog.s", "list.txt", "list.txt"},
        {"-m without extension", false, ".map", "prog.s", "list", "list.map"},
        {"-m with a final dot", false, ".map", "prog.s", "list.", "list."},
        {"quotes are removed", true, ".mac", "prog.s", "\"out\".x", "out.mac"},
        {"a dot in a directory is no extension", false, ".s", "a.b/prog", "a.b/prog", "a.b/prog.s"},
        {"editor default", true, ".exe", "x", "", "x.exe"},
    };
    for (const SettleCase& c : cases) {
        // The buffer needs the full size, not just room for c.name, because the settled name may
        // be longer than the given one: an empty name grows to "prog.mac".
        char name[FILE_NAME_SIZE];
        strcpy(name, c.name);
        RUN_TRAPPED(file_settle_name(c.force, c.ext, c.source, name));
        EXPECT_STREQ(name, c.settled) << c.what;
    }
    EXPECT_EQ(trap_output, "");
}

TEST_F(FileTest, SourceNameExtensionFollowsTheOptions) {
    struct Case { bool burn_in, force_internal; const char* given; const char* settled; bool internal; };
    const Case cases[] = {
        {false, false, "prog", "prog.s", false},
        {true, false, "prog", "prog.ui", false},
        {false, true, "prog", "prog.si", true},
        {false, false, "lib.SI", "lib.SI", true},
        {false, false, "prog.txt", "prog.txt", false},
    };
    for (const Case& c : cases) {
        trap_reset();
        opt_state.burn_in = c.burn_in;
        opt_state.force_internal = c.force_internal;
        strcpy(file_state.source_name, c.given);
        RUN_TRAPPED(file_settle_source_name());
        EXPECT_STREQ(file_state.source_name, c.settled) << c.given;
        EXPECT_EQ(file_state.internal_mode, c.internal) << c.given;
    }
}

TEST_F(FileTest, CSourceModeSettlesSourceAndHeader) {
    opt_state.c_source = true;
    strcpy(file_state.source_name, "bind.si");
    RUN_TRAPPED(file_settle_output_names());
    EXPECT_STREQ(file_state.output_name, "bind.c");
    EXPECT_STREQ(file_state.header_name, "bind.h");
}

// Checks both sides of the limit: FILE_NAME_MAX characters are copied whole, one more is a fatal
// error. A trap_exit_code of -1 means that the trapped code ran through without exiting.
TEST_F(FileTest, NamesLongerThanTheBuffersAreRefused) {
    std::string longest(FILE_NAME_MAX, 'a'), too_long(FILE_NAME_MAX + 1, 'a');
    // The eight spare bytes are filled with 'z', so a copy that ran past FILE_NAME_SIZE would
    // change a byte the test can look at instead of damaging the stack.
    char buffer[FILE_NAME_SIZE + 8];
    memset(buffer, 'z', sizeof buffer);
    buffer[0] = 0;
    RUN_TRAPPED(file_copy_name(buffer, longest.c_str()));
    EXPECT_EQ(trap_exit_code, -1);
    EXPECT_EQ(std::string(buffer), longest);
    memset(buffer, 'z', sizeof buffer);
    buffer[0] = 0;
    RUN_TRAPPED(file_copy_name(buffer, too_long.c_str()));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(buffer[0], 0);                          // nothing copied, nothing cut
    EXPECT_EQ(buffer[FILE_NAME_SIZE], 'z');
    EXPECT_EQ(trap_output, message(2344, "(0,0)", "Name longer than 254 characters: '" + too_long + "'"));

    // A default extension that would not fit is refused the same way.
    trap_reset();
    char name[FILE_NAME_SIZE];
    // The name fits by itself, but 253 characters plus the 4 of ".map" make 257, over the limit of
    // 254.
    strcpy(name, std::string(FILE_NAME_MAX - 1, 'b').c_str());
    RUN_TRAPPED(file_settle_name(false, ".map", "prog.s", name));
    EXPECT_EQ(trap_exit_code, 2);
}

// A source whose name fits but whose compiled file's name would not: the run fails, and
// the source is not removed with it. (The output's buffer once held the source's name when
// the refusal ended the run, and the stale compiled file removed was the source.)
TEST_F(FileTest, TooLongOutputNameLeavesTheSource) {
    std::string source = std::string(FILE_NAME_MAX - 3, 'a') + ".s";   // 254 characters
    ScratchDir::write(source, "proc Main()\nend\n");
    strcpy(file_state.source_name, source.c_str());
    RUN_TRAPPED(lex_open_main_source(); file_settle_output_names());
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, message(2344, "(0,0)", "Name longer than 254 characters: '" +
                                                      source.substr(0, source.size() - 2) + ".mac'"));
    EXPECT_STREQ(file_state.output_name, "");
    EXPECT_EQ(ScratchDir::list(), source);
}

// ---- Outputs ----

TEST_F(FileTest, OutputReachesItsNameOnlyWhenComplete) {
    ScratchDir::write("prog.mac", "old");
    strcpy(file_state.source_name, "prog.s");
    int slot = -1;
    RUN_TRAPPED(slot = file_open_output());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(trap_output, "Writing output to file 'prog.mac'\n");
    RUN_TRAPPED(file_write_block(3, "new", slot));
    EXPECT_EQ(ScratchDir::read("prog.mac"), "old");  // the old file stays while writing
    std::string during = ScratchDir::list();           // the hidden work file beside it
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // rest of the work file's name is not fixed here.
    EXPECT_EQ(during.rfind(".ardc32-", 0), 0u) << during;
    // What follows the first space must be exactly prog.mac, which also proves that there is just
    // one work file.
    EXPECT_EQ(during.substr(during.find(' ') + 1), "prog.mac") << during;
    // The mark has to come before the close, since it is what allows the work file to take the
    // final name. Without it the output counts as incomplete, as in the next test.
    file_mark_complete(slot);
    RUN_TRAPPED(file_close(slot));
    EXPECT_EQ(ScratchDir::read("prog.mac"), "new");
    EXPECT_EQ(ScratchDir::list(), "prog.mac");
}

TEST_F(FileTest, IncompleteOutputLeavesTheOldFileAndNoWorkFile) {
    ScratchDir::write("prog.mac", "old");
    strcpy(file_state.source_name, "prog.s");
    // The slot is neither marked nor closed, so file_shutdown meets an open, incomplete output and
    // has to drop its work file. That alone is no error: the exit code is 0.
    RUN_TRAPPED(file_write_block(3, "new", file_open_output()); file_shutdown());
    EXPECT_EQ(trap_exit_code, 0);
    EXPECT_EQ(ScratchDir::read("prog.mac"), "old");
    EXPECT_EQ(ScratchDir::list(), "prog.mac");
}

// Renaming a work file onto the link's own name would replace the link with a regular file. The
// module must therefore find the link's target and replace that, leaving no work file in the
// target's directory.
TEST_F(FileTest, OutputThroughALinkReplacesTheLinkedFile) {
    mkdir("real", 0777);
    ScratchDir::write("real/prog.mac", "old");
    ASSERT_EQ(symlink("real/prog.mac", "prog.mac"), 0);
    strcpy(file_state.source_name, "prog.s");
    int slot = -1;
    RUN_TRAPPED(slot = file_open_output(); file_write_block(3, "new", slot); file_mark_complete(slot);
                file_close(slot));
    EXPECT_EQ(trap_exit_code, -1) << trap_output;
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat("prog.mac", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ScratchDir::read("real/prog.mac"), "new");
    EXPECT_EQ(ScratchDir::list("real"), "prog.mac");
}

TEST_F(FileTest, ReplacedOutputKeepsItsPermissions) {
    ScratchDir::write("keep.map", "old");
    chmod("keep.map", 0640);
    int slot = -1;
    // Unlike the output from file_open_output, a file from file_create needs no completion mark:
    // closing it is enough for the new text to stand under its name.
    RUN_TRAPPED(slot = file_create(FILE_MODE_WRITE, "keep.map"); file_write_block(1, "n", slot);
                file_close(slot));
    struct stat st;
    ASSERT_EQ(stat("keep.map", &st), 0);
    // The mask drops the file type bits. 0640 differs from the 0644 that a new file gets under the
    // common umask of 022, so the mode must have been carried over from the old file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ScratchDir::read("keep.map"), "n");
}

// A FIFO and a directory the test makes itself: neither is replaced or written.
TEST_F(FileTest, NonRegularOutputsGetTheOpenErrorAndSurvive) {
    ASSERT_EQ(mkfifo("fifo.mac", 0666), 0);
    ASSERT_EQ(mkdir("dir.mac", 0777), 0);
    for (const char* name : {"fifo.mac", "dir.mac"}) {
        trap_reset();
        RUN_TRAPPED(file_open(FILE_MODE_WRITE, name));
        EXPECT_EQ(trap_exit_code, 2) << name;
        EXPECT_EQ(trap_output, message(2305, "(0,0)", std::string("Error opening file '") + name + "'")) << name;
    }
    EXPECT_EQ(ScratchDir::list(), "dir.mac fifo.mac");
    struct stat st;
    ASSERT_EQ(stat("fifo.mac", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A character device: the one every system has. A machine whose /dev/null is something
// else (a regular file in some sandboxes) cannot run this; the test says so and skips.
TEST_F(FileTest, CharacterDeviceOutputGetsTheOpenError) {
    struct stat before;
    if (stat("/dev/null", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << "/dev/null is not a character device on this machine";
    RUN_TRAPPED(file_open(FILE_MODE_WRITE, "/dev/null"));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, message(2305, "(0,0)", "Error opening file '/dev/null'"));
    struct stat after;
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

// Run without privileges (root may write any file): a read-only output gets the open error.
void open_read_only_output() {
    // Exit code 3 keeps a failed change of user apart from the 2 that the test expects from the
    // open error.
    if (geteuid() == 0 && setuid(65534) != 0) exit(3);
    trap_reset();
    // EXPECT_EXIT needs the process to end for real, so the hook must not catch the exit.
    plat_state.exit_hook = nullptr;
    file_open(FILE_MODE_WRITE, "ro.mac");
    exit(99);   // not reached: the open error is fatal
}

TEST_F(FileTest, ReadOnlyOutputIsNotReplaced) {
    // Replacing a file by renaming needs write permission on the directory, not on the file. With
    // the directory open to all users, only the mode of ro.mac can be the reason for the refusal.
    chmod(dir.path.c_str(), 0777);
    ScratchDir::write("ro.mac", "old");
    chmod("ro.mac", 0444);
    // The statement runs in a child process, so its change of user does not reach the later tests.
    // The empty pattern accepts whatever the child prints to stderr.
    EXPECT_EXIT(open_read_only_output(), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(ScratchDir::read("ro.mac"), "old");
    EXPECT_EQ(ScratchDir::list(), "ro.mac");
}

void fill_past_size_limit() {
    trap_reset();
    plat_state.exit_hook = nullptr;   // the real exit: the parent looks at the files
    ScratchDir::write("prog.mac", "old");
    struct rlimit lim;
    // Lowering the size limit stands in for a full disk: the 4096-byte block cannot fit within 100
    // bytes. The limit applies to the whole process, which is why this function runs only in the
    // child of a death test.
    lim.rlim_cur = lim.rlim_max = 100;
    setrlimit(RLIMIT_FSIZE, &lim);
    strcpy(file_state.source_name, "prog.s");
    int slot = file_open_output();
    std::string block(4096, 'x');
    file_write_block((long)block.size(), block.data(), slot);
    exit(99);   // not reached: the short write is fatal
}

TEST_F(FileTest, FullDiskIsFatalAndLeavesTheOldOutput) {
    // The child works in the same directory as the test, so the checks below see what it left
    // behind: the old output it wrote first, and no work file even though it ended by a fatal
    // error.
    EXPECT_EXIT(fill_past_size_limit(), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(ScratchDir::read("prog.mac"), "old");
    EXPECT_EQ(ScratchDir::list(), "prog.mac");
}

TEST_F(FileTest, ShutdownRemovesAStaleOutputOfAFailedCompilation) {
    ScratchDir::write("prog.s", "x");
    ScratchDir::write("prog.mac", "stale");
    strcpy(file_state.source_name, "prog.s");
    RUN_TRAPPED(lex_open_main_source(); file_settle_output_names();
                diag_raise_exit_code(SEVERITY_ERROR); file_shutdown());
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(ScratchDir::list(), "prog.s");
}

TEST_F(FileTest, ShutdownKeepsOutputsWhenNotAFailureOrNotARegularFile) {
    ScratchDir::write("prog.s", "x");
    ScratchDir::write("prog.mac", "kept");
    strcpy(file_state.source_name, "prog.s");
    RUN_TRAPPED(lex_open_main_source(); file_settle_output_names(); file_shutdown());
    EXPECT_EQ(trap_exit_code, 0);
    EXPECT_EQ(ScratchDir::read("prog.mac"), "kept");

    unlink("prog.mac");
    ASSERT_EQ(mkfifo("prog.mac", 0666), 0);
    trap_reset();
    strcpy(file_state.source_name, "prog.s");
    RUN_TRAPPED(lex_open_main_source(); file_settle_output_names();
                diag_raise_exit_code(SEVERITY_ERROR); file_shutdown());
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, "");
    EXPECT_EQ(ScratchDir::list(), "prog.mac prog.s");
}

TEST_F(FileTest, MapFileTakesSlotZeroAndIsRemovedUnlessComplete) {
    opt_state.map_file = true;
    strcpy(file_state.source_name, "prog.s");
    RUN_TRAPPED(file_open_map(); file_write_map_text("line\r\n"));
    EXPECT_EQ(file_state.map_slot, 0);
    EXPECT_STREQ(file_state.map_name, "prog.map");
    RUN_TRAPPED(file_shutdown());
    EXPECT_EQ(ScratchDir::list(), "");

    trap_reset();
    opt_state.map_file = true;
    strcpy(file_state.source_name, "prog.s");
    RUN_TRAPPED(file_open_map(); file_write_map_text("line\r\n"); file_mark_complete(0);
                file_write_map_text("summary\r\n"); file_shutdown());
    EXPECT_EQ(ScratchDir::read("prog.map"), "line\r\nsummary\r\n");
}

TEST_F(FileTest, WrapperMessages) {
    ScratchDir::write("a.txt", "abc");
    struct Case { const char* what; int code; std::string text; } cases[] = {
        {"missing file", 2305, "Error opening file 'none.s'"},
        {"create in a missing directory", 2306, "Error creating file 'no/x.map'"},
        {"remove a missing file", 2312, "Error erasing file 'none.s'"},
        {"rename a missing file", 2311, "Error renaming 'none.s' to 'b.txt'"},
        {"invalid handle", 2347, "Invalid file handle"},
    };
    for (const Case& c : cases) {
        trap_reset();
        std::string what = c.what;
        // The new name comes first in file_rename, so ("b.txt", "none.s") is reported as renaming
        // 'none.s' to 'b.txt'.
        RUN_TRAPPED(if (what == "missing file") file_open(FILE_MODE_READ, "none.s");
                    else if (what == "create in a missing directory") file_create(FILE_MODE_WRITE, "no/x.map");
                    else if (what == "remove a missing file") file_remove("none.s");
                    else if (what == "rename a missing file") file_rename("b.txt", "none.s");
                    else file_close(FILE_NO_SLOT));
        EXPECT_EQ(trap_exit_code, 2) << c.what;
        EXPECT_EQ(trap_output, message(c.code, "(0,0)", c.text)) << c.what;
    }
    // A slot that is not open closes without a word.
    trap_reset();
    // A slot number with nothing open is tolerated, whereas FILE_NO_SLOT in the table above is a
    // fatal error.
    RUN_TRAPPED(file_close(5));
    EXPECT_EQ(trap_exit_code, -1);
    EXPECT_EQ(trap_output, "");
}

// A descriptor no file is open on: what the system gives when an operation fails.
constexpr int NO_SUCH_DESCRIPTOR = 9999;

TEST_F(FileTest, RefusedOperationsAreFatalAndNameTheFile) {
    ScratchDir::write("a.txt", "abc");
    // After a read or seek error the end of the run closes the same broken handle: its
    // message follows, and the run still ends once.
    const std::string close_error = fatal_line(307, "Error closing file 'a.txt'");
    struct Case {
        const char* what;
        std::string printed;
    } cases[] = {
        {"write to a file opened for reading", fatal_line(308, "Error writing file 'a.txt'")},
        {"read refused", fatal_line(309, "Error reading file 'a.txt'") + close_error},
        {"seek refused", fatal_line(310, "Seek error in file 'a.txt'") + close_error},
        {"close refused", close_error},
    };
    for (const Case& c : cases) {
        trap_reset();
        int slot = -1;
        RUN_TRAPPED(slot = file_open(FILE_MODE_READ, "a.txt"));
        ASSERT_GE(slot, 0) << trap_output;
        const std::string what = c.what;
        int real = file_state.slots[slot].os_handle;
        if (what != "write to a file opened for reading") file_state.slots[slot].os_handle = NO_SUCH_DESCRIPTOR;
        char buffer[4];
        RUN_TRAPPED(if (what == "write to a file opened for reading") file_write_block(3, "xyz", slot);
                    else if (what == "read refused") file_read_block(3, buffer, slot);
                    else if (what == "seek refused") file_seek(PLAT_SEEK_SET, 1, slot);
                    else file_close(slot));
        EXPECT_EQ(trap_exit_code, 2) << c.what;
        EXPECT_EQ(trap_output, c.printed) << c.what;
        if (what != "write to a file opened for reading") close(real);
    }
    EXPECT_EQ(ScratchDir::read("a.txt"), "abc");
}

TEST_F(FileTest, OutputWhoseNameBecameADirectoryIsNotRenamedOntoIt) {
    strcpy(file_state.source_name, "prog.s");
    int slot = -1;
    RUN_TRAPPED(slot = file_open_output(); file_write_block(3, "new", slot); file_mark_complete(slot));
    ASSERT_GE(slot, 0) << trap_output;
    ASSERT_EQ(mkdir("prog.mac", 0777), 0);
    RUN_TRAPPED(file_close(slot));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, "Writing output to file 'prog.mac'\n" + fatal_line(307, "Error closing file 'prog.mac'"));
    struct stat st;
    ASSERT_EQ(stat("prog.mac", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(ScratchDir::list(), "prog.mac");          // no work file left beside it
    EXPECT_EQ(ScratchDir::list("prog.mac"), "");
}

TEST_F(FileTest, UpdateReadSeekAndRenameOfSlots) {
    ScratchDir::write("editor.exe", "0123456789");
    int slot = -1, work = -1;
    char buf[8] = {};
    long length = 0, got = 0;
    // Seeking to the end returns the new position, which is the file's length of 10. From position
    // 6 only 4 bytes remain, so a request for 8 returns 4; buf was zeroed, so it still ends as a
    // string.
    RUN_TRAPPED(slot = file_open(FILE_MODE_UPDATE, "EDITOR.EXE"); length = file_seek(PLAT_SEEK_END, 0, slot);
                file_seek(PLAT_SEEK_SET, 6, slot); got = file_read_block(8, buf, slot));
    EXPECT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_EQ(length, 10);
    EXPECT_EQ(got, 4);
    EXPECT_STREQ(buf, "6789");
    RUN_TRAPPED(work = file_create_work("w1.exe"));
    ASSERT_GE(work, 0);
    EXPECT_EQ(file_create_work("w1.exe"), FILE_NO_SLOT);   // never an existing file
    // Both slots are closed before the rename, so a slot's name must outlast its close. The work
    // file takes over the name of the first slot, in its stored spelling editor.exe and not the
    // EDITOR.EXE that was asked for.
    RUN_TRAPPED(file_write_block(3, "new", work); file_close(work); file_close(slot);
                file_rename_slot(slot, work));
    EXPECT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_EQ(ScratchDir::list(), "editor.exe");
    EXPECT_EQ(ScratchDir::read("editor.exe"), "new");
}

// A work file closed complete waits for its rename still registered for the clean-up of
// a fatal signal: a signal between the close and the rename removes it, and so does the
// end of a run that never reached the rename.
void signal_before_the_rename() {
    trap_reset();
    plat_state.exit_hook = nullptr;
    int work = file_create_work("1a2b.exe");
    file_write_block(3, "new", work);
    file_mark_complete(work);
    file_close(work);
    raise(SIGTERM);
    exit(99);   // not reached
}

TEST_F(FileTest, WorkFileWaitingForItsRenameIsNeverLeft) {
    EXPECT_EXIT(signal_before_the_rename(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(ScratchDir::list(), "");

    int work = -1;
    RUN_TRAPPED(work = file_create_work("3c4d.mac"); file_write_block(3, "new", work);
                file_mark_complete(work); file_close(work));
    EXPECT_EQ(ScratchDir::list(), "3c4d.mac");
    RUN_TRAPPED(diag_msg_general(MSG_ERROR_CLOSING_FILE, "x"));   // a fatal message: the end
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(ScratchDir::list(), "");
}

// ---- The source stack and block reading ----

// Reads the current source to its end through the byte reader.
std::string read_all_bytes() {
    std::string bytes;
    // The result is kept in an int so that FILE_END_OF_DATA can be told from a byte. This reader
    // stops at the end of the current source, while lex_read_char goes on into the including file.
    for (int c = file_next_byte(); c != FILE_END_OF_DATA; c = file_next_byte()) bytes += (char)c;
    return bytes;
}

TEST_F(FileTest, BlockReaderDeliversEveryByteAcrossBlocks) {
    std::string content;
    for (int i = 0; i < 3 * FILE_BLOCK_SIZE + 17; i++) content += (char)('a' + i % 26);
    ScratchDir::write("big.s", content);
    strcpy(file_state.source_name, "big.s");
    std::string bytes;
    RUN_TRAPPED(lex_open_main_source());
    ASSERT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_EQ(reader.cur_char, 'a');        // the open read the first character
    EXPECT_EQ(reader.column, 1);
    bytes = std::string(1, (char)reader.cur_char) + read_all_bytes();
    EXPECT_EQ(bytes, content);
    EXPECT_TRUE(reader.last_block);
    EXPECT_EQ(reader.buffer[0], (unsigned char)content[3 * FILE_BLOCK_SIZE - 1]);  // kept byte
    EXPECT_EQ(file_next_byte(), FILE_END_OF_DATA);   // and it stays at the end
}

TEST_F(FileTest, IncludeRestoresTheIncludingFilesReader) {
    ScratchDir::write("main.s", "ab\ncd");
    ScratchDir::write("Inc.si", "xy");
    strcpy(file_state.source_name, "main");
    opt_state.debug_info = true;   // -v: the debugger's file list records each source
    RUN_TRAPPED(lex_open_main_source());
    ASSERT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_FALSE(file_state.internal_mode);
    lex_read_char();                                       // 'b'
    int column = reader.column;
    RUN_TRAPPED(lex_open_source(3, 1, 0, "inc.SI"));     // another letter case than stored
    ASSERT_EQ(trap_exit_code, -1) << trap_output;
    EXPECT_EQ(file_state.depth, 2);
    EXPECT_EQ(reader.cur_char, 'x');
    EXPECT_EQ(reader.file_index, 1);
    EXPECT_TRUE(file_state.internal_mode);
    EXPECT_STREQ(file_source_name(1), "inc.SI");           // messages show it as written
    EXPECT_STREQ(file_state.debug_name, "Inc.si");        // the debugger records the stored name
    opt_state.debug_info = false;
    lex_read_char();                                       // 'y'
    lex_read_char();                                       // end of the include: back in main
    EXPECT_EQ(file_state.depth, 1);
    EXPECT_EQ(reader.cur_char, 'b');
    EXPECT_EQ(reader.file_index, 0);
    EXPECT_FALSE(file_state.internal_mode);
    EXPECT_GE(reader.column, column);
    std::string rest;
    while (!reader.at_eof) {
        lex_read_char();
        if (!reader.at_eof) rest += (char)reader.cur_char;
    }
    EXPECT_EQ(rest, "\ncd");
    EXPECT_EQ(file_state.depth, 0);
    RUN_TRAPPED(file_end_of_source());                     // past the end of the main source
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_NE(trap_output.find("#include error"), std::string::npos) << trap_output;
}

TEST_F(FileTest, TenthNestedIncludeIsTooManyFiles) {
    ScratchDir::write("self.s", "x");
    strcpy(file_state.source_name, "self.s");
    int opened = 0;
    RUN_TRAPPED(lex_open_main_source(); for (;;) {
        lex_open_source(5, 2, reader.file_index, "self.s");
        opened++;
    });
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(opened, FILE_SOURCE_SLOTS - 1);   // the main source and 9 includes fit
    EXPECT_NE(trap_output.find("Too many files open"), std::string::npos) << trap_output;
}

TEST_F(FileTest, MissingIncludeIsReportedWhereItIsNamed) {
    ScratchDir::write("main.s", "x");
    strcpy(file_state.source_name, "main.s");
    RUN_TRAPPED(lex_open_main_source(); lex_open_source(10, 3, 0, "gone.s"));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, message(2305, "(3,10)", "Error opening file 'gone.s'"));
}

// ---- Directory search, times, the editor's names ----

TEST_F(FileTest, SearchGivesStoredNameAndLocalDosTime) {
    ScratchDir::write("Util.S", "");
    struct tm tm = {};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 58;
    // Minus one lets mktime work out whether daylight saving applies, so the local time is right
    // in whatever zone the test runs.
    tm.tm_isdst = -1;
    struct timeval times[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
    ASSERT_EQ(utimes("Util.S", times), 0);
    ASSERT_TRUE(file_find_first(0, "util.s"));
    EXPECT_STREQ(file_state.found_name, "Util.S");
    // DOS time counts seconds in units of two, so the even 58 loses nothing: 29 + 59 * 32 + 23 *
    // 2048 = 49021.
    EXPECT_EQ(file_state.found_time, 58 / 2 + 59 * 32 + 23 * 2048);
    // The month counts from 1 here, unlike tm_mon, and the year from 1980: 2024 gives 44, so 29 +
    // 64 + 22528 = 22621.
    EXPECT_EQ(file_state.found_date, 29 + 2 * 32 + 44 * 512);
    EXPECT_FALSE(file_find_next());
    file_find_close();
    EXPECT_TRUE(file_exists("UTIL.s"));
    EXPECT_FALSE(file_exists("util.x"));
}

TEST_F(FileTest, EditorDefaultNamesAreTriedInOrder) {
    ScratchDir::write("k.exe", "");
    int slot = -1;
    // Only k.exe exists, so default names tried before it must be passed over without an error
    // message.
    RUN_TRAPPED(slot = file_open_editor(FILE_MODE_UPDATE));
    EXPECT_GE(slot, 0);
    EXPECT_STREQ(file_state.editor_name, "k.exe");
    EXPECT_EQ(trap_output, "\nBurning configuration into file 'k.exe'\n");

    trap_reset();   // none there: the last name is tried and fails to open
    unlink("k.exe");
    // This relies on trap_reset having cleared editor_name; a leftover "k.exe" would count as a
    // given name and the defaults would not be tried.
    RUN_TRAPPED(file_open_editor(FILE_MODE_UPDATE));
    EXPECT_STREQ(file_state.editor_name, "j.exe");
    EXPECT_EQ(trap_exit_code, 2);

    trap_reset();   // a given name is not replaced by the defaults
    strcpy(file_state.editor_name, "vke");
    RUN_TRAPPED(file_open_editor(FILE_MODE_UPDATE));
    EXPECT_STREQ(file_state.editor_name, "vke.exe");
}

TEST_F(FileTest, MemoryHelpers) {
    EXPECT_EQ(mem_allocate(0), nullptr);
    char* block = (char*)mem_allocate(4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[3], 0);
    block[0] = 'k';
    block = (char*)mem_resize(8, 4, block);
    EXPECT_EQ(block[0], 'k');
    EXPECT_EQ(block[7], 0);
    mem_release(8, block);
    mem_release(0, nullptr);
    RUN_TRAPPED(mem_allocate(-1));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, message(2304, "(0,0)", "Out of Memory"));

    // A container's allocation that fails ends the run the same way: the compiler is built
    // without exceptions, so a std::bad_alloc would abort the process instead.
    // (A vector that outlives the run, so that the allocation cannot be left out.)
    static std::vector<int> numbers;
    numbers = std::vector<int>();
    trap_reset();
    RUN_TRAPPED(mem_fault_arm(1, false); numbers.resize(1000));
    mem_fault_arm(0, false);
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, message(2304, "(0,0)", "Out of Memory"));
}

}  // namespace
