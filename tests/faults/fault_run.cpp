// The fault harness: a scratch folder per case, one child process per run with the fault
// armed inside it, and the rules every run is held to.
#include "fault_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/mem.h"
#include "driver/drv.h"
#include "program_run.h"
#include "sections/cfgarea.h"
#include "tables/settings.h"

// ARDC_FAULT_COMPILER runs these tests on another build of the program (an older one, to
// see a test fail before its fix).
static const char* compiler_path() {
    const char* other = std::getenv("ARDC_FAULT_COMPILER");
    return other && *other ? other : ARDC_COMPILER;
}
const char* const fault_compiler_path = compiler_path();

namespace {

constexpr size_t OUTPUT_MAX = 1 << 20;     // console bytes kept of one run
constexpr unsigned RUN_SECONDS = 60;       // a run still going after this is a hang
constexpr int64_t FIXED_TIME = 1744632000; // 2025-04-14 12:00:00 UTC: -b writes the same bytes each run

// What the child leaves for the parent: it ends with _exit, so everything it knows goes
// into this page shared across the fork.
struct Shared {
    int ended;
    int exit_code;
    long allocations;
    long calls[PLAT_CALL_KINDS];
    long read_ahead_served;
    size_t output_size;
    char output[OUTPUT_MAX];
};
Shared* shared = nullptr;

Shared* shared_page() {
    if (!shared) {
        void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) std::abort();
        shared = static_cast<Shared*>(p);
    }
    return shared;
}

// The child's exit hook and console: neither allocates, since every allocation may fail.
void child_exit(int code) {
    shared->ended = 1;
    shared->exit_code = code;
    shared->allocations = mem_state.allocations;
    std::memcpy(shared->calls, plat_state.fault.calls, sizeof shared->calls);
    shared->read_ahead_served = plat_state.read_ahead_served;
    _exit(code);
}

void child_write(const char* text, size_t size) {
    size_t room = OUTPUT_MAX - shared->output_size;
    if (size > room) size = room;
    std::memcpy(shared->output + shared->output_size, text, size);
    shared->output_size += size;
}

const FaultFile* find_file(const std::vector<FaultFile>& files, const std::string& name) {
    for (const FaultFile& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

const char* error_name(int error) {
    switch (error) {
    case EACCES: return "EACCES";
    case EIO: return "EIO";
    case ENOSPC: return "ENOSPC";
    case ENOENT: return "ENOENT";
    case ENOMEM: return "ENOMEM";
    case EPERM: return "EPERM";
    case EXDEV: return "EXDEV";
    case EINVAL: return "EINVAL";
    case EAGAIN: return "EAGAIN";
    default: return "errno";
    }
}

// Whether the console holds a message that explains exit code 2.
bool has_error_message(const std::string& output) {
    for (const std::string& line : printed_lines(output))
        if (line.rfind("Error   2", 0) == 0 || line.rfind("Assertion failed: ", 0) == 0 ||
            line.rfind("error ", 0) == 0)
            return true;
    return false;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// ---- The scratch folder ----

FaultScratch::FaultScratch(const FaultCase& c) : case_(c), dir_("ardc-fault") {
    for (const FaultFile& f : c.inputs) {
        bool made = f.kind == FAULT_DIRECTORY ? mkdir(f.name.c_str(), 0755) == 0
                    : f.kind == FAULT_FIFO    ? mkfifo(f.name.c_str(), 0644) == 0
                                              : true;
        if (!made) std::abort();
        if (f.kind == FAULT_REGULAR) ScratchDir::write(f.name, f.bytes, int(f.mode));
    }
}

void FaultScratch::reset() {
    for (const std::string& name : ScratchDir::names())
        if (!find_file(case_.inputs, name)) ScratchDir::remove_tree(name);
    for (const FaultFile& f : case_.old_outputs) ScratchDir::write(f.name, f.bytes, int(f.mode));
}

FaultRun FaultScratch::run(const FaultArm& arm, FaultReadAhead read_ahead) {
    reset();
    Shared* page = shared_page();
    page->ended = 0;
    page->exit_code = -1;
    page->allocations = 0;
    page->read_ahead_served = 0;
    std::memset(page->calls, 0, sizeof page->calls);
    page->output_size = 0;

    std::vector<std::string> args = {"ardc32"};
    args.insert(args.end(), case_.args.begin(), case_.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        alarm(RUN_SECONDS);
        // Children of a multi-file run write to standard output themselves.
        int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, 1);
        plat_init("ardc32");
        plat_state.exit_hook = child_exit;
        plat_state.write_hook = child_write;
        plat_state.input_text = "";   // a question reads the end of input
        plat_state.stdout_tty = 0;
        plat_state.fixed_time = FIXED_TIME;
        // The fault-free run counts the calls the faulty ones fail: no worker may make some
        // of them in its place (an armed fault switches the read-ahead off by itself).
        plat_state.no_read_ahead = read_ahead == FAULT_READ_AHEAD_OFF;
        plat_state.read_ahead_waits = read_ahead == FAULT_READ_AHEAD_WAITED;
        if (case_.children) std::snprintf(plat_state.self_path, PLAT_PATH_SIZE, "%s", fault_compiler_path);
        if (arm.seam == FAULT_MEMORY) mem_fault_arm(arm.n, arm.every_after);
        else mem_fault_arm(0, false);
        if (arm.seam == FAULT_CALL) plat_fault_arm(arm.kind, arm.n, arm.error, arm.signal, arm.count);
        drv_main(int(argv.size() - 1), argv.data());
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) std::abort();

    FaultRun r;
    r.ended = page->ended != 0;
    r.exit_code = page->exit_code;
    if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.hung = r.signal == SIGALRM;
    } else if (!r.ended) {
        r.exit_code = WEXITSTATUS(status);   // ended some other way than the program's exit
    }
    r.allocations = page->allocations;
    r.read_ahead_served = page->read_ahead_served;
    std::memcpy(r.calls, page->calls, sizeof r.calls);
    r.output.assign(page->output, page->output_size);
    for (const std::string& name : ScratchDir::names()) {
        struct stat st;
        if (lstat(name.c_str(), &st) != 0) continue;
        FaultEntry e = {"", unsigned(st.st_mode & 07777), S_ISDIR(st.st_mode)};
        if (S_ISREG(st.st_mode)) ScratchDir::read(name, &e.bytes);
        r.files[name] = e;
    }
    return r;
}

// ---- The rules ----

std::string fault_describe(const FaultArm& arm) {
    char text[128];
    if (arm.seam == FAULT_MEMORY)
        std::snprintf(text, sizeof text, "allocation %ld%s fails", arm.n, arm.every_after ? " and every later one" : "");
    else if (arm.seam == FAULT_CALL && arm.signal)
        std::snprintf(text, sizeof text, "signal %d before %s #%ld", arm.signal, plat_call_names[arm.kind], arm.n);
    else if (arm.seam == FAULT_CALL && arm.count > 1)
        std::snprintf(text, sizeof text, "%s #%ld to #%ld fail (%s)", plat_call_names[arm.kind], arm.n,
                      arm.n + arm.count - 1, error_name(arm.error));
    else if (arm.seam == FAULT_CALL)
        std::snprintf(text, sizeof text, "%s #%ld fails (%s)", plat_call_names[arm.kind], arm.n, error_name(arm.error));
    else
        std::snprintf(text, sizeof text, "no fault");
    return text;
}

std::string fault_check(const FaultCase& c, const FaultRun& baseline, const FaultRun& run,
                        const FaultArm& arm) {
    if (run.hung) return "the run hung";
    bool killed_as_armed = arm.signal && run.signal == arm.signal;
    if (run.signal && !killed_as_armed) return "killed by signal " + std::to_string(run.signal);
    if (!killed_as_armed && !run.ended) return "ended without the program's exit, status " + std::to_string(run.exit_code);

    std::string problems;
    auto add = [&](const std::string& p) { problems += p + "\n"; };
    bool failed = !killed_as_armed && run.exit_code == 2;
    bool succeeded = !killed_as_armed && (run.exit_code == 0 || run.exit_code == 1);
    // A source whose date could not be read is written with the date 0 and a warning: the
    // debugger information then differs from the baseline's only in that field's digits.
    bool date_unknown = run.output.find("Cannot read the date of") != std::string::npos;
    if (!killed_as_armed) {
        if (!failed && !succeeded) add("exit code " + std::to_string(run.exit_code));
        if (failed && !has_error_message(run.output)) add("exit code 2 without a message");
        // Memory running out is told as such: "Out of Memory", or inside the hash table its
        // assertion message. (While the executable is written in a burn-in, every message
        // is a warning and the burn-in fails: 1304.)
        if (failed && arm.seam == FAULT_MEMORY &&
            run.output.find("Error   2304  (0,0)      Out of Memory\n") == std::string::npos &&
            run.output.find("Warning 1304  (0,0)      Out of Memory\n") == std::string::npos &&
            run.output.find("Assertion failed: ") == std::string::npos)
            add("memory ran out without \"Out of Memory\"");
        if (succeeded && run.exit_code != baseline.exit_code && !(date_unknown && run.exit_code == 1))
            add("exit code " + std::to_string(run.exit_code) + " where the baseline gave " +
                std::to_string(baseline.exit_code));
    }
    for (const FaultFile& f : c.inputs) {
        auto it = run.files.find(f.name);
        if (it == run.files.end() || it->second.bytes != f.bytes) add("input " + quoted(f.name) + " changed");
    }
    for (const auto& [name, entry] : run.files) {
        if (find_file(c.inputs, name)) continue;
        if (!contains(c.outputs, name)) {
            add("left the file " + quoted(name));
            continue;
        }
        const FaultFile* old = find_file(c.old_outputs, name);
        auto fresh = baseline.files.find(name);
        bool is_old = old && entry.bytes == old->bytes && entry.mode == old->mode;
        bool is_new = fresh != baseline.files.end() && entry.bytes == fresh->second.bytes &&
                      entry.mode == fresh->second.mode;
        bool new_but_date = date_unknown && fresh != baseline.files.end() &&
                            entry.bytes.size() == fresh->second.bytes.size();
        if (succeeded && !is_new && !new_but_date)
            add(quoted(name) + " is not what the baseline wrote (" + std::to_string(entry.bytes.size()) + " bytes)");
        else if (!succeeded && !is_old && !is_new)
            add(quoted(name) + " is neither the old file nor the new one (" + std::to_string(entry.bytes.size()) + " bytes)");
    }
    for (const std::string& name : c.outputs) {
        if (run.files.count(name)) continue;
        const FaultFile* old = find_file(c.old_outputs, name);
        if (succeeded && baseline.files.count(name)) add(quoted(name) + " was not written");
        else if (old && !(failed && contains(c.removable, name))) add(quoted(name) + " was removed");
    }
    return problems;
}

// ---- Fixtures ----

std::string fault_source(const std::string& name) {
    std::string bytes;
    if (!ScratchDir::read(std::string(ARDC_FAULT_SOURCES) + "/" + name, &bytes)) std::abort();
    return bytes;
}

std::string fault_editor_executable() {
    std::string exe = "MZ stand-in code";
    std::string area(CONFIG_AREA_SIZE, '\0');
    const unsigned char signature[] = {0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z'};
    std::memcpy(&area[0], signature, sizeof signature);
    area[SIGNATURE_VERSION_AT] = char(SIGNATURE_VERSION & 0xFF);
    area[SIGNATURE_VERSION_AT + 1] = char(SIGNATURE_VERSION >> 8);
    area[SIGNATURE_KIND_AT] = char(KIND_CONFIG_INITIAL);
    return exe + area + "-more code-";
}
