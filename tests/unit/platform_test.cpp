// The POSIX layer: case-insensitive path resolution, sorted directory searches with the
// original's pattern rules, the refusal to touch anything but regular files, DOS times,
// child processes, the console seams and the exit hook.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <csetjmp>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "scratch_dir.h"

namespace {

// Failure becomes a text of its own, so a test can compare a single string in either case.
std::string resolve(const char* path) {
    char out[PLAT_PATH_SIZE];
    if (!plat_resolve(path, out, sizeof out)) return "<fail>";
    return out;
}

// Joins the names in the order the search gives them, so one comparison checks both the matches
// and the sorting. Bits in `wanted` admit hidden files and directories in addition to ordinary
// files. The search is closed only if it was opened.
std::string find_all(const char* pattern, int wanted = 0) {
    PlatFind f;
    if (!plat_find_first(&f, pattern, wanted)) return "<none>";
    std::string names;
    while (const PlatFindEntry* e = plat_find_next(&f)) names += (names.empty() ? "" : " ") + std::string(e->name);
    plat_find_close(&f);
    return names;
}

class PlatTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { plat_init("ardc_unit"); }
};

// Parts of the path that exist take their stored spelling. In "sub/new.mac" that is the directory
// alone, and with no such directory the path stays as given.
TEST_F(PlatTest, ResolvesSeparatorsCaseAndFinalDot) {
    mkdir("Sub", 0777);
    ScratchDir::write("Sub/util.s", "x");
    ScratchDir::write("prog", "x");
    struct Case { const char* given; const char* used; } cases[] = {
        {"Sub/util.s", "Sub/util.s"},       // as stored
        {"sub\\Util.S", "Sub/util.s"},      // '\' and other letter case
        {"SUB/UTIL.S", "Sub/util.s"},
        {"prog.", "prog"},                  // a final dot names the file without extension
        {"PROG.", "prog"},
        {"sub/new.mac", "Sub/new.mac"},     // a file still to be created keeps its spelling
        {"missing/x.s", "missing/x.s"},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve(c.given), c.used) << c.given;
}

// The three names differ only in case, so this needs a file system that keeps them apart. A search
// puts the exact spelling first and the others after it in byte order.
TEST_F(PlatTest, ExactSpellingWinsOtherwiseFirstStoredName) {
    ScratchDir::write("util.s", "lower");
    ScratchDir::write("Util.s", "mixed");
    ScratchDir::write("UTIL.S", "upper");
    EXPECT_EQ(resolve("Util.s"), "Util.s");
    EXPECT_EQ(resolve("uTIL.s"), "UTIL.S");   // "UTIL.S" < "Util.s" < "util.s" in byte order
    EXPECT_EQ(find_all("Util.s"), "Util.s UTIL.S util.s");
    EXPECT_EQ(find_all("uTil.s"), "UTIL.S Util.s util.s");
}

// Byte order puts '.' before capitals and capitals before small letters, hence .hidden.s, B.S,
// a.s. A final dot in a pattern asks for names without an extension, so "*." finds noext alone.
TEST_F(PlatTest, SearchSortsAndSkipsHiddenAndDirectories) {
    for (const char* n : {"c.s", "a.s", "B.S", ".hidden.s", "notes.txt", "noext"}) ScratchDir::write(n, "");
    mkdir("dir.s", 0777);
    EXPECT_EQ(find_all("*.s"), "B.S a.s c.s");
    EXPECT_EQ(find_all("*.s", PLAT_ATTR_HIDDEN | PLAT_ATTR_DIRECTORY), ".hidden.s B.S a.s c.s dir.s");
    EXPECT_EQ(find_all("?.S"), "B.S a.s c.s");
    EXPECT_EQ(find_all("*.*"), "B.S a.s c.s noext notes.txt");   // "*.*" also matches noext
    EXPECT_EQ(find_all("noext."), "noext");
    EXPECT_EQ(find_all("*."), "noext");
    EXPECT_EQ(find_all("*.x"), "<none>");
    EXPECT_EQ(find_all("dir.s"), "<none>");                      // directories never match
    EXPECT_EQ(find_all("nodir/*.s"), "<none>");
}

// The entry holds just the stored file name, without the directory, whose case is resolved for
// relative and absolute paths alike.
TEST_F(PlatTest, SearchInAnotherDirectoryGivesStoredNames) {
    mkdir("Lib", 0777);
    ScratchDir::write("Lib/Strings.inc", "");
    EXPECT_EQ(find_all("lib\\strings.INC"), "Strings.inc");
    std::string abs = dir.path + "/LIB/*.inc";
    EXPECT_EQ(find_all(abs.c_str()), "Strings.inc");
}

// The first name a search hands out, "<none>" when nothing matches.
std::string find_name(const char* path, int wanted = 0) {
    PlatFoundName f;
    if (!plat_find_name(path, wanted, &f)) return "<none>";
    return f.name;
}

std::string first_found(const char* pattern, int wanted = 0) {
    std::string all = find_all(pattern, wanted);
    return all.substr(0, all.find(' '));
}

bool listed(const char* dir) {
    for (const PlatListing& l : plat_state.listings)
        if (l.dir && std::string(l.dir).rfind(dir, 0) == 0) return true;
    return false;
}

// Sets a directory's modification time an hour back, as for sources that sit unchanged.
void age(const char* dir) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    ASSERT_EQ(utimensat(AT_FDCWD, dir, t, 0), 0);
}

TEST_F(PlatTest, FindNameIsTheSearchsFirstEntry) {
    for (const char* n : {"util.s", "UTIL.S", "Util.s", "only.s", ".hid.s", "noext", "prog.", "Lib/Str.inc"}) {
        if (strchr(n, '/')) mkdir("Lib", 0777);
        ScratchDir::write(n, "");
    }
    mkdir("dir.s", 0777);
    mkdir("DIR2.S", 0777);
    ScratchDir::write("dir2.s", "");
    const char* names[] = {"util.s", "Util.s", "uTIL.s", "ONLY.S", "only.s", ".hid.s", ".HID.S",
                           "noext.", "NOEXT", "prog.", "PROG.", "dir.s", "dir2.s", "DIR2.S",
                           "lib/str.INC", "LIB\\Str.inc", "Lib/Str.inc", "missing.s", "lib/missing",
                           "nodir/x.s", "u*.s", "?nly.s", "."};
    for (const char* n : names)
        for (int wanted : {0, PLAT_ATTR_HIDDEN, PLAT_ATTR_DIRECTORY}) {
            EXPECT_EQ(find_name(n, wanted), first_found(n, wanted)) << n << " " << wanted;
        }
    EXPECT_EQ(find_name("uTIL.s"), "UTIL.S");
    EXPECT_EQ(find_name("Util.s"), "Util.s");
    EXPECT_EQ(find_name("DIR2.S"), "dir2.s");   // the directory spelt as asked is no file
}

TEST_F(PlatTest, ANameThatExistsAsWrittenListsNoDirectory) {
    mkdir("Inc", 0777);
    ScratchDir::write("Inc/a.inc", "");
    ScratchDir::write("main.s", "");
    plat_init("ardc_unit");
    EXPECT_EQ(find_name("Inc/a.inc"), "a.inc");
    EXPECT_EQ(find_name("main.s"), "main.s");
    EXPECT_EQ(resolve("Inc/a.inc"), "Inc/a.inc");
    EXPECT_FALSE(listed("Inc"));
    EXPECT_FALSE(listed("."));
    EXPECT_EQ(find_name("inc/A.INC"), "a.inc");   // only another spelling reads a listing
    EXPECT_TRUE(listed("Inc"));
}

TEST_F(PlatTest, KeptListingsSeeEveryChangeOfTheDirectory) {
    mkdir("Old", 0777);
    ScratchDir::write("Old/b.s", "");
    age("Old");
    EXPECT_EQ(find_name("old/B.S"), "b.s");
    EXPECT_EQ(find_name("old/A.S"), "<none>");
    // Files appear and go, through this layer and behind its back, in the same second.
    plat_close(plat_create_exclusive("Old/a.s"));
    EXPECT_EQ(find_name("old/A.S"), "a.s");
    ScratchDir::write("Old/C.s", "");
    EXPECT_EQ(resolve("old/c.S"), "Old/C.s");
    EXPECT_EQ(find_all("old/*.S"), "C.s a.s b.s");
    ASSERT_TRUE(plat_remove("Old/a.s"));
    EXPECT_EQ(find_name("old/A.S"), "<none>");
    ASSERT_EQ(rename("Old/b.s", "Old/B2.s"), 0);
    EXPECT_EQ(find_name("old/b.s"), "<none>");
    EXPECT_EQ(find_name("old/b2.S"), "B2.s");
    // A directory changed a moment ago is listed anew each time: a change within the same
    // tick of the clock must be seen too.
    mkdir("New", 0777);
    EXPECT_EQ(find_name("new/X.S"), "<none>");
    ScratchDir::write("New/x.s", "");
    EXPECT_EQ(find_name("new/X.S"), "x.s");
}

// "*a*b" fits "xaxb" because a b follows the a; in "xbxa" none does, so the match fails although
// both letters occur.
TEST_F(PlatTest, PatternRules) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*", "abc", true},      {"a*c", "abbbc", true},  {"a*c", "abd", false},
        {"a?c", "abc", true},    {"a?c", "ac", false},    {"*.S", "x.s", true},
        {"*.*", "x", true},      {"x.", "x", true},       {"x.", "x.s", false},
        {"*a*b", "xaxb", true},  {"*a*b", "xbxa", false}, {"", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(plat_match_pattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(PlatTest, OpeningFindsOtherSpellingsAndReadsToTheEnd) {
    mkdir("Sub", 0777);
    ScratchDir::write("Sub/util.s", "0123456789");
    char buf[64];
    for (const char* name : {"Sub/util.s", "SUB\\Util.S", "sub/UTIL.s"}) {
        int h = plat_open_read(name);
        ASSERT_GE(h, 0) << name;
        EXPECT_EQ(plat_read(h, buf, sizeof buf), 10) << name;
        EXPECT_EQ(std::string(buf, 10), "0123456789");
        EXPECT_EQ(plat_read(h, buf, sizeof buf), 0) << name;
        EXPECT_TRUE(plat_close(h));
    }
    EXPECT_EQ(plat_open_read("Sub"), -1);                 // a directory is refused
    EXPECT_EQ(plat_state.last_error, EISDIR);
    EXPECT_EQ(plat_open_read("sub/missing.s"), -1);
    EXPECT_EQ(plat_state.last_error, ENOENT);
    ASSERT_EQ(symlink("nowhere.s", "dangling.s"), 0);
    EXPECT_EQ(plat_open_read("dangling.s"), -1);
}

TEST_F(PlatTest, ReadingAPipeWaitsForAllThatWasAsked) {
    // Only a regular file's short read is its end: a pipe is read on until it has given
    // what was asked or is closed.
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    pid_t writer = fork();
    if (writer == 0) {
        int fd = open("pipe", O_WRONLY);
        if (write(fd, "abc", 3) != 3) _exit(1);
        usleep(50 * 1000);
        if (write(fd, "def", 3) != 3) _exit(1);
        _exit(0);
    }
    // The compiler opens only regular files (plat_open_read refuses a FIFO); a handle on
    // a pipe is read this way all the same.
    int h = open("pipe", O_RDONLY);
    ASSERT_GE(h, 0);
    char buf[16];
    EXPECT_EQ(plat_read(h, buf, 6), 6);
    EXPECT_EQ(std::string(buf, 6), "abcdef");
    EXPECT_EQ(plat_read(h, buf, 6), 0);
    plat_close(h);
    int status;
    waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(PlatTest, ExclusiveCreateNeverTouchesAnExistingFile) {
    ScratchDir::write("keep.mac", "old");
    EXPECT_EQ(plat_create_exclusive("keep.mac"), -1);
    EXPECT_EQ(plat_state.last_error, EEXIST);
    EXPECT_EQ(ScratchDir::read("keep.mac"), "old");
    int h = plat_create_exclusive("new.mac");
    ASSERT_GE(h, 0);
    EXPECT_EQ(plat_write(h, "abc", 3), 3);
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_SET, 1), 1);
    char buf[4] = {};
    EXPECT_EQ(plat_read(h, buf, 3), 2);
    EXPECT_STREQ(buf, "bc");
    EXPECT_TRUE(plat_close(h));
    // The name is created as given; only its directory is found in another spelling.
    mkdir("Out", 0777);
    h = plat_create_exclusive("out\\.work.tmp");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(plat_close(h));
    EXPECT_TRUE(ScratchDir::exists("Out/.work.tmp"));
    h = plat_create_exclusive("KEEP.MAC");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(plat_close(h));
    EXPECT_EQ(ScratchDir::read("keep.mac"), "old");
    EXPECT_EQ(plat_create_exclusive("nodir/x.tmp"), -1);
    EXPECT_EQ(plat_state.last_error, ENOENT);
}

TEST_F(PlatTest, OnlyRegularFilesAreRemovedOrReplaced) {
    mkdir("adir", 0777);
    ASSERT_EQ(mkfifo("afifo", 0666), 0);
    ScratchDir::write("file", "f");
    EXPECT_FALSE(plat_remove("adir"));
    EXPECT_FALSE(plat_remove("afifo"));
    EXPECT_FALSE(plat_remove("nothing"));
    EXPECT_EQ(plat_state.last_error, ENOENT);
    EXPECT_FALSE(plat_rename("file", "afifo"));
    EXPECT_FALSE(plat_rename("file", "adir"));
    EXPECT_FALSE(plat_rename("afifo", "other"));
    EXPECT_TRUE(ScratchDir::exists("adir") && ScratchDir::exists("afifo"));
    EXPECT_EQ(plat_open_update("afifo"), -1);
    EXPECT_EQ(plat_open_read("afifo"), -1);   // at once: no writer is waited for
    EXPECT_EQ(plat_state.last_error, EINVAL);
    EXPECT_EQ(plat_open_read("adir"), -1);
    EXPECT_EQ(plat_kind("afifo"), PLAT_KIND_OTHER);
    EXPECT_EQ(plat_kind("ADIR"), PLAT_KIND_DIRECTORY);
    EXPECT_EQ(plat_kind("File"), PLAT_KIND_REGULAR);
    EXPECT_TRUE(plat_rename("file", "moved"));
    EXPECT_TRUE(plat_remove("MOVED"));
    EXPECT_EQ(ScratchDir::list(), "adir afifo");
}

// An output takes the place of the old file whole: the old file is gone (a second link to
// it keeps the old bytes, so nothing was written into it), no work name is left, and a
// target that is no regular file is never replaced. When the old file cannot be removed
// after the exchange, it gets its name back and the work file is left whole to its owner.
TEST_F(PlatTest, ReplacingPutsTheWorkFileInPlaceOfTheOld) {
    ScratchDir::write("out.mac", "old");
    ASSERT_EQ(link("out.mac", "second"), 0);
    ScratchDir::write(".work", "new");
    EXPECT_TRUE(plat_replace(".work", "OUT.mac"));
    EXPECT_EQ(ScratchDir::read("out.mac"), "new");
    EXPECT_EQ(ScratchDir::read("second"), "old");
    struct stat st;
    ASSERT_EQ(stat("second", &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(ScratchDir::list(), "out.mac second");

    ScratchDir::write(".work", "first");   // no old file: a plain rename
    EXPECT_TRUE(plat_replace(".work", "fresh.mac"));
    EXPECT_EQ(ScratchDir::read("fresh.mac"), "first");

    mkdir("adir", 0777);
    ScratchDir::write(".work", "w");
    EXPECT_FALSE(plat_replace(".work", "adir"));
    EXPECT_FALSE(plat_replace("adir", "out.mac"));
    EXPECT_EQ(ScratchDir::read(".work"), "w");

    plat_fault_arm(PLAT_CALL_REMOVE, 1, EIO, 0);
    EXPECT_FALSE(plat_replace(".work", "out.mac"));
    EXPECT_EQ(plat_state.last_error, EIO);
    plat_fault_arm(PLAT_CALL_OPEN, 0, 0, 0);
    EXPECT_EQ(ScratchDir::read("out.mac"), "new");
    EXPECT_EQ(ScratchDir::read(".work"), "w");
}

// The calls that take a path answer for the name as written, or through a symbolic link
// for what it points to, whether the name exists as written (its one lstat then answers
// every question about it) or is found in another spelling.
TEST_F(PlatTest, PathCallsSeeThroughLinksAndSpellings) {
    mkdir("adir", 0777);
    ScratchDir::write("reg", "r");
    chmod("reg", 0640);
    ASSERT_EQ(symlink("reg", "toreg"), 0);
    ASSERT_EQ(symlink("adir", "todir"), 0);
    ASSERT_EQ(symlink("none", "dangling"), 0);
    struct Case {
        const char* path;
        PlatKind kind;
        bool symlink;
    } cases[] = {
        {"reg", PLAT_KIND_REGULAR, false},   {"REG", PLAT_KIND_REGULAR, false},
        {"adir", PLAT_KIND_DIRECTORY, false}, {"toreg", PLAT_KIND_REGULAR, true},
        {"TOREG", PLAT_KIND_REGULAR, true},  {"todir", PLAT_KIND_DIRECTORY, true},
        {"dangling", PLAT_KIND_NONE, true},  {"missing", PLAT_KIND_NONE, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat_kind(c.path), c.kind) << c.path;
        EXPECT_EQ(plat_is_symlink(c.path), c.symlink) << c.path;
    }
    // The mode comes from what the name stands for.
    int handle = plat_create_exclusive("copy");
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(plat_copy_mode("TOREG", handle));
    plat_close(handle);
    struct stat st;
    ASSERT_EQ(stat("copy", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Links are no regular files: neither removed nor replaced, nor renamed.
    EXPECT_FALSE(plat_remove("toreg"));
    EXPECT_FALSE(plat_rename("copy", "toreg"));
    EXPECT_FALSE(plat_rename("toreg", "other"));
    EXPECT_TRUE(plat_rename("COPY", "Reg"));
    EXPECT_EQ(ScratchDir::list(), "adir dangling reg todir toreg");
    // A name that exists as written costs its one stat, whatever is asked of it.
    plat_fault_arm(PLAT_CALL_OPEN, 0, 0, 0);
    plat_kind("reg");
    plat_is_symlink("reg");
    EXPECT_EQ(plat_state.fault.calls[PLAT_CALL_STAT], 2);
}

TEST_F(PlatTest, WorkNamesAreHiddenInTheTargetDirectory) {
    mkdir("Out", 0777);
    char a[PLAT_PATH_SIZE], b[PLAT_PATH_SIZE];
    ASSERT_TRUE(plat_work_name("out\\prog.mac", a, sizeof a));
    ASSERT_TRUE(plat_work_name("out/prog.mac", b, sizeof b));
    EXPECT_STRNE(a, b);
    // A check that the name starts with "Out/.": the directory in its stored case, then a dot,
    // which ordinary searches skip.
    EXPECT_EQ(std::string(a).rfind("Out/.", 0), 0u) << a;
}

// Seconds are stored halved, so 59 becomes 29 and the odd second is lost. Months count from 1 and
// years from 1980, so April 2025 gives 4 and 45.
TEST_F(PlatTest, DosTimePacking) {
    struct tm tm = {};
    tm.tm_year = 2025 - 1900;
    tm.tm_mon = 3;
    tm.tm_mday = 14;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 59;
    uint16_t date, time;
    plat_pack_dos_time((int64_t)timegm(&tm), false, &date, &time);
    EXPECT_EQ(time, 59 / 2 + 45 * 32 + 13 * 2048);
    EXPECT_EQ(date, 14 + 4 * 32 + 45 * 512);
    plat_pack_dos_time(0, false, &date, &time);   // 1970 lies before the format's start
    // Earlier times are raised to the first day the format can hold, 1 January 1980: day 1, month
    // 1, year 0.
    EXPECT_EQ(date, 1 + 32);
    EXPECT_EQ(time, 0);
}

TEST_F(PlatTest, ChildRunsAndAFailedStartGivesItsError) {
    strcpy(plat_state.self_path, "/bin/sh");
    char* ok[] = {(char*)"sh", (char*)"-c", (char*)"echo \"ran $ARDC_X\" > child.txt; exit 3", nullptr};
    char* env[] = {(char*)"ARDC_X=given", nullptr};
    int code = -5;
    EXPECT_EQ(plat_run_child(ok, env, &code), 0);   // started: the exit code comes apart
    EXPECT_EQ(code, 3);
    EXPECT_EQ(ScratchDir::read("child.txt"), "ran given\n");   // with the environment given
    char* killed[] = {(char*)"sh", (char*)"-c", (char*)"kill -TERM $$", nullptr};
    EXPECT_EQ(plat_run_child(killed, env, &code), 0);
    EXPECT_EQ(code, PLAT_CHILD_SIGNALLED);
    strcpy(plat_state.self_path, "/nonexistent/ardc32");
    EXPECT_EQ(plat_run_child(ok, env, &code), ENOENT);
}

// The size includes the terminator, so 5 yields four characters. False comes once the text is used
// up.
TEST_F(PlatTest, ConsoleInputSeamReadsLinesLikeFgets) {
    plat_state.input_text = "b\nlongerline\n";
    char buf[16];
    ASSERT_TRUE(plat_console_read_line(buf, 10));
    EXPECT_STREQ(buf, "b\n");
    ASSERT_TRUE(plat_console_read_line(buf, 5));
    EXPECT_STREQ(buf, "long");                     // the rest waits for the next read
    ASSERT_TRUE(plat_console_read_line(buf, 16));
    EXPECT_STREQ(buf, "erline\n");
    EXPECT_FALSE(plat_console_read_line(buf, 16));
}

// The hook receives nothing but the exit code, so the jump target and the result are globals.
jmp_buf exit_jump;
int exit_seen;
void catch_exit(int code) {
    exit_seen = code;
    longjmp(exit_jump, 1);
}

TEST_F(PlatTest, ExitHookReturnsControlToTheHarness) {
    plat_state.exit_hook = catch_exit;
    exit_seen = -1;
    // catch_exit jumps back here while this frame is still active; the second return of setjmp is
    // not 0, so plat_exit is not called again.
    if (setjmp(exit_jump) == 0) plat_exit(2);
    EXPECT_EQ(exit_seen, 2);
}

// A file-size limit must come back as a short write, not kill the process.
void write_past_size_limit() {
    // The lowered hard limit cannot be raised again without privileges, so this runs in the child
    // process of a death test.
    struct rlimit lim;
    lim.rlim_cur = lim.rlim_max = 10;
    setrlimit(RLIMIT_FSIZE, &lim);
    plat_init("x");
    int h = plat_create_exclusive("big");
    long first = plat_write(h, "0123456789abcdef", 16);
    long second = plat_write(h, "more", 4);
    // Of 16 bytes 10 fit, and the next write fails with EFBIG. The exit code carries the verdict
    // to the parent process.
    exit(first == 10 && second == -1 && plat_state.last_error == EFBIG ? 0 : 1);
}

TEST_F(PlatTest, FileSizeLimitIsAWriteError) {
    EXPECT_EXIT(write_past_size_limit(), ::testing::ExitedWithCode(0), "");
}

// A fatal signal still removes the registered work files.
void die_with_work_file() {
    plat_init("x");
    // Closed at once, since the cleanup goes by the registered path and needs no open handle.
    plat_close(plat_create_exclusive(".work.tmp"));
    plat_register_work_path(".work.tmp");
    raise(SIGTERM);
}

// The process must still end by SIGTERM itself, not by an ordinary exit after the cleanup.
TEST_F(PlatTest, SignalRemovesWorkFiles) {
    EXPECT_EXIT(die_with_work_file(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(ScratchDir::exists(".work.tmp"));
}

}  // namespace
