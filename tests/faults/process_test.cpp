// Faults of the process around the compiler, tried on the real program: standard
// descriptors closed at start (a daemon, `ardc32 x.s >&-`), and a standard output that
// cannot be written (`>/dev/full`).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fault_run.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

// How the program's standard descriptors are set up for one run.
struct Streams {
    int closed = -1;                  // this descriptor is closed when the program starts
    const char* stdout_path = nullptr;   // standard output goes to this file (else a file of ours)
};

struct Ran {
    int exit_code = -1;   // -1: killed
    std::string out, err;
};

// Runs the program in the current directory with args; its standard output and error go to
// files (unless redirected or closed).
Ran run_program(const std::vector<std::string>& args, const Streams& streams = {}) {
    std::vector<std::string> all = {"ardc32"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, streams.stdout_path ? streams.stdout_path : "../run.out",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "../run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (streams.closed >= 0) posix_spawn_file_actions_addclose(&actions, streams.closed);
    pid_t pid;
    Ran r;
    if (posix_spawn(&pid, fault_compiler_path, &actions, nullptr, argv.data(), environ) != 0) return r;
    posix_spawn_file_actions_destroy(&actions);
    int status;
    if (waitpid(pid, &status, 0) != pid) return r;
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.out = ScratchDir::read("../run.out");
    r.err = ScratchDir::read("../run.err");
    return r;
}

// A scratch directory inside a scratch directory: the run's console files stay outside the
// folder the program works in, so it holds only what the program wrote.
struct Nested {
    ScratchDir outer;
    std::string inner;
    Nested() {
        inner = outer.path + "/work";
        mkdir(inner.c_str(), 0777);
        if (chdir(inner.c_str()) != 0) abort();
    }
    ~Nested() {
        if (chdir(outer.path.c_str()) != 0) abort();
    }
};

// count notes "assigned a value but never used", the last for a name of name_length
// letters: 60 of them are more console text than the 4096 bytes standard output keeps
// before it writes.
std::string many_notes_source(int count = 60, int name_length = 21) {
    std::string s;
    char line[32];
    for (int i = 0; i < count - 1; i++) {
        std::snprintf(line, sizeof line, "integer v%03d\n", i);
        s += line;
    }
    s += "integer " + std::string(size_t(name_length), 'p') + "\n";
    s += "proc Main()\nend\n";
    return s;
}

// A descriptor 0, 1 or 2 closed at start is taken by no file the compiler opens: the
// compiled file is exactly that of a run with all three open, and no console text lands in
// it (or in an editor's executable being rewritten in place).
TEST(StandardStreams, ClosedDescriptorsAreNotTakenByFiles) {
    Nested dir;
    ScratchDir::write("fd1.s", many_notes_source());
    Ran normal = run_program({"-q", "fd1.s"});
    ASSERT_EQ(normal.exit_code, 0) << normal.out;
    ASSERT_GT(normal.out.size(), 4096u);
    std::string compiled = ScratchDir::read("fd1.mac");
    ASSERT_EQ(compiled.substr(0, 2), "\xff\xff");
    for (int fd = 0; fd <= 2; fd++) {
        unlink("fd1.mac");
        Ran r = run_program({"-q", "fd1.s"}, Streams{fd});
        EXPECT_EQ(r.exit_code, 0) << "descriptor " << fd << " closed";
        EXPECT_EQ(ScratchDir::read("fd1.mac"), compiled) << "descriptor " << fd << " closed";
        EXPECT_EQ(ScratchDir::list(), "fd1.mac fd1.s") << "descriptor " << fd << " closed";
    }
}

TEST(StandardStreams, ClosedStandardOutputNeverReachesTheEditor) {
    Nested dir;
    // An interface, and an "executable" without a configuration area: the burn-in fails
    // with its messages, which must not be written into the executable. With 59 notes, the
    // last for a name of 40 letters, the console's buffer fills up just as "Configuration
    // area not found" is printed, while the executable is open.
    std::string source = many_notes_source(59, 40);
    ScratchDir::write("ui.ui", source);
    std::string exe(8192, 'x');
    ScratchDir::write("k32.exe", exe);
    Ran r = run_program({"-q", "-b", "ui.ui"}, Streams{1});
    EXPECT_EQ(r.exit_code, 2);   // "Configuration area not found", then error 228
    EXPECT_EQ(ScratchDir::read("k32.exe"), exe);
    EXPECT_EQ(ScratchDir::list(), "k32.exe ui.ui");
}

// A standard output that takes nothing: the run ends with exit code 2 and says so on
// standard error, whatever it compiled.
TEST(StandardStreams, UnwritableStandardOutputIsAFailure) {
    Nested dir;
    ScratchDir::write("good.s", "proc Main()\nend\n");
    ScratchDir::write("notes.s", many_notes_source());
    ScratchDir::write("bad.s", "proc Main()\n  x = 1\nend\n");
    for (const char* source : {"good.s", "notes.s", "bad.s"}) {
        Ran r = run_program({source}, Streams{-1, "/dev/full"});
        EXPECT_EQ(r.exit_code, 2) << source;
        EXPECT_EQ(r.err, "ardc32: error writing standard output\n") << source;
    }
    // The same runs with a standard output that works keep their exit codes and say nothing
    // on standard error.
    Ran good = run_program({"good.s"});
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(good.err, "");
}

}  // namespace
