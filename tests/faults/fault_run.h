// One whole compilation with one fault armed, in a child process of the test: the harness
// of the fault-injection loops and of the tests of single faults. The child runs the
// program's own entry (drv_main) with the platform's hooks catching its console and its
// end; the memory module or the platform layer makes one allocation or one system call
// fail (or raises a signal just before a call). The parent then looks at what the run left
// in its scratch folder. A child process, so that a run that aborts or is killed is seen as
// that, and every run starts from the same state.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "scratch_dir.h"

// What an entry of a case's scratch folder is.
enum FaultFileKind { FAULT_REGULAR, FAULT_DIRECTORY, FAULT_FIFO };

// A file of a case's scratch folder (a directory before the files in it).
struct FaultFile {
    std::string name;
    std::string bytes;
    unsigned mode = 0644;
    FaultFileKind kind = FAULT_REGULAR;
};

// One command line and the folder it runs in.
struct FaultCase {
    std::string name;                      // for messages
    std::vector<std::string> args;         // after argument 0
    std::vector<FaultFile> inputs;         // read by the run, never changed by it
    std::vector<FaultFile> old_outputs;    // there before the run: replaced or kept whole
    std::vector<std::string> outputs;      // every name the run may write
    std::vector<std::string> removable;    // old outputs a failed run removes (a stale compiled file)
    bool children = false;                 // multi-file mode: the children run the real program
};

// What to make fail.
enum FaultSeam { FAULT_NONE, FAULT_MEMORY, FAULT_CALL };
struct FaultArm {
    FaultSeam seam = FAULT_NONE;
    long n = 0;               // the allocation or the call (of kind) that fails, from 1
    bool every_after = false; // memory: every allocation from n on fails
    int kind = 0;             // call: its PlatCall
    int error = 0;            // call: the errno it fails with
    int signal = 0;           // call: raise this signal just before it instead
    long count = 1;           // call: this many calls of the kind fail, from n on
};

// A file left after a run.
struct FaultEntry {
    std::string bytes;
    unsigned mode;
    bool is_directory;
};

struct FaultRun {
    bool ended = false;       // ended through the program's exit (exit_code holds)
    int exit_code = -1;
    int signal = 0;           // the signal that ended the child (0: none)
    bool hung = false;        // killed after the time limit
    long allocations = 0;     // allocations counted (when it ended)
    long calls[PLAT_CALL_KINDS] = {};  // system calls counted by kind (when it ended)
    long read_ahead_served = 0;  // sources opened from what was read ahead (when it ended)
    std::string output;       // the console
    std::map<std::string, FaultEntry> files;   // the scratch folder after the run
};

// The scratch folder of a case: made and filled with the inputs once (their dates must not
// change between runs: the debugger information records them), emptied of everything else
// and given the old outputs before each run.
// How a run reads its includes: itself (the fault runs: every call counted is the run's
// own), read ahead as the program does, or read ahead with every include waited for.
enum FaultReadAhead { FAULT_READ_AHEAD_OFF, FAULT_READ_AHEAD_ON, FAULT_READ_AHEAD_WAITED };

class FaultScratch {
public:
    explicit FaultScratch(const FaultCase& c);
    FaultRun run(const FaultArm& arm, FaultReadAhead read_ahead = FAULT_READ_AHEAD_OFF);
    const std::string& path() const { return dir_.path; }

private:
    void reset();
    const FaultCase& case_;
    ScratchDir dir_;   // entered while the scratch folder lives
};

// What is wrong with a run against the fault-free baseline of the same case: each run must
// end with its message and exit code 2, or succeed with exactly the baseline's files; leave
// every input as it was and every output either as before or as the baseline wrote it
// (never a part of a file under its final name); and leave no other file. "" when nothing
// is wrong. A run killed by the signal armed is held to the file rules only.
std::string fault_check(const FaultCase& c, const FaultRun& baseline, const FaultRun& run,
                        const FaultArm& arm);

// A readable name of a fault, for messages: "allocation 12", "open #3 (EACCES)".
std::string fault_describe(const FaultArm& arm);

// Reads a file of this directory of tests (sources/...).
std::string fault_source(const std::string& name);
// The stand-in editor executable: 16 bytes of code, a configuration area (signature,
// version, kind 5, zeros) and 11 more bytes.
std::string fault_editor_executable();

// The real program, for the tests that run it as a process.
extern const char* const fault_compiler_path;
