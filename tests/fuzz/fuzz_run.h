// One whole compilation per fuzz input, in this process: the input becomes a source file in
// a scratch folder, the driver runs on it with the options its mode byte selects, and the
// platform's exit hook brings the run back here instead of ending the process. Both the
// libFuzzer target and the plain mutation driver call it; it also checks what a run must
// never do besides crashing (an error with a compiled file left, a failure without a
// message, a compiled file its own inspector refuses).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a run is started: the source's name and the options before it. An input whose first
// byte is below FUZZ_MODE_COUNT is run in that mode without that byte; any other input is
// run whole in mode 0, so a plain source is a valid input as it stands.
struct FuzzMode {
    const char* source;    // the name the input is written to (its extension matters)
    const char* args[4];   // options, nullptr-terminated
};
constexpr int FUZZ_MODE_COUNT = 7;
extern const FuzzMode fuzz_modes[FUZZ_MODE_COUNT];

// The mode byte that makes `name`'s extension run as written (.si internal, .ui interface).
int fuzz_mode_for_name(const std::string& name);

// A file placed in the scratch folder for every run: include files the inputs may name.
struct FuzzFile {
    std::string name;
    std::string bytes;
};

// What a run did.
struct FuzzResult {
    int mode;
    int exit_code;          // the code the run ended with
    bool wrote_compiled;    // a compiled file was left
    std::string compiled;   // its bytes
    std::string output;     // the console output
    std::string fault;      // empty, or what the run did that it must not do
};

// The files every run finds beside its source: a small include file and a binary block.
std::vector<FuzzFile> fuzz_fixed_files();

// Makes a fresh scratch folder under `parent` (when empty: $TMPDIR, else /dev/shm, else /tmp), enters it and
// writes the fixed files. Returns false (with a message on standard error) when it cannot.
bool fuzz_setup(const std::string& parent, const std::vector<FuzzFile>& files);
// Leaves and removes the scratch folder.
void fuzz_teardown();
// The scratch folder, while set up.
const std::string& fuzz_scratch_dir();

// Runs one input. Also writes it to `<scratch>/current.input` first, so that the input of a
// run that crashes or hangs is on disk.
FuzzResult fuzz_compile(const uint8_t* data, size_t size);

// Runs one input in a child process that ends as the real program does (exit(), so that
// LeakSanitizer checks what it leaves: run it with LSAN_OPTIONS=exitcode=23). The rules are
// checked in the child; a broken one prints the console and the fault on standard error.
constexpr int FUZZ_STATUS_LEAK = 23;   // the child's exit status when LeakSanitizer found a leak
constexpr int FUZZ_STATUS_RULE = 24;   // the child's exit status when a rule was broken
enum FuzzForkOutcome {
    FUZZ_FORK_ENDED,     // exit code 0, 1 or 2, nothing wrong
    FUZZ_FORK_RULE,      // a rule was broken
    FUZZ_FORK_LEAKED,    // LeakSanitizer reported a leak
    FUZZ_FORK_CRASHED,   // killed by a signal (a sanitizer report aborts) or another exit status
    FUZZ_FORK_HUNG,      // still running after the time limit
    FUZZ_FORK_FAILED,    // no child could be started
};
struct FuzzForked {
    FuzzForkOutcome outcome;
    int exit_code;       // the child's exit status, -1 when killed
    int signal;          // the signal that killed it, or 0
};
FuzzForked fuzz_compile_forked(const uint8_t* data, size_t size, unsigned timeout);

// A run is a hang when it uses `seconds` of processor time (SIGPROF), or ten times that of
// wall-clock time (SIGALRM: it waits for something). Processor time, so that a loaded
// machine does not make slow runs look like hangs. 0 stops both timers.
constexpr int FUZZ_WALL_CLOCK_FACTOR = 10;
void fuzz_set_time_limit(unsigned seconds);

// The console and files of the last run are compared against these rules; see fuzz_run.cpp.
// Set to false to skip reading the compiled file back with the inspector.
extern bool fuzz_check_compiled_file;
