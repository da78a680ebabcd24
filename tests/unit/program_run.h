// Running the programs the build made (ardc32, ardump, ardrun) from a test: where they are in
// the build tree, one run of a command line in the current (scratch) folder with its exit
// status and what it printed, and what was printed, line by line. A test adds only its own
// options and checks.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "scratch_dir.h"

// What one run left: its exit status (-1 when it did not exit) and its two outputs.
struct ProgramRun {
    int status;
    std::string out, err;
};

// The build folder: the test programs run from its tests/ folder.
inline std::string program_build_dir() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return ".";
    self[n] = '\0';
    std::string dir(self);
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/'));
}

// A program of the build folder by its name.
inline std::string program_path(const std::string& name) { return program_build_dir() + "/" + name; }

// Whether the build made the program (a build without it skips the tests that run it).
inline bool program_built(const std::string& name) { return access(program_path(name).c_str(), X_OK) == 0; }

// Runs a shell command line in the current folder; its standard output and error are kept
// in out.txt and err.txt there.
inline ProgramRun program_run(const std::string& command) {
    int raw = std::system((command + " >out.txt 2>err.txt").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ScratchDir::read("out.txt"), ScratchDir::read("err.txt")};
}

// The lines of a printed text without their line ends; a last line without one counts.
inline std::vector<std::string> printed_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}
