// One compilation per input, in this process, and the rules every run must keep besides not
// crashing: it ends through the exit hook with exit code 0, 1 or 2; an exit code above 0 is
// explained by a printed message of that class; an error leaves no compiled file; a compiled
// file that is left reads back with the inspector; no work file stays behind.
#include "fuzz_run.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/drv.h"
#include "platform/plat.h"
#include "reader/listing.h"
#include "reader/reader.h"

const FuzzMode fuzz_modes[FUZZ_MODE_COUNT] = {
    {"f.s", {"-q", nullptr}},                          // 0: a macro source
    {"f.s", {"-q", "-m", "-v", nullptr}},              // 1: with map file and debugger data
    {"f.si", {"-q", nullptr}},                         // 2: an internal source
    {"f.ui", {"-q", nullptr}},                         // 3: an interface source as a macro
    {"f.ui", {"-q", "-s", nullptr}},                   // 4: an interface to separate files
    {"f.si", {"-q", "-c", nullptr}},                   // 5: internal, config kept in the macro
    {"f.s", {"-q", "-dFUZZ=3", "-dWIN32", nullptr}},   // 6: with symbols defined
};

bool fuzz_check_compiled_file = true;

// The files a run may leave besides the fixed ones; anything else is a fault.
static const char* const allowed_outputs[] = {"f.mac", "f.map", "vkeui.dat", "vkecfg.dat"};
static const char CURRENT_INPUT[] = "current.input";

static std::string scratch_dir;
static int caller_dir = -1;   // the caller's working folder while a run is in the scratch one
static std::vector<std::string> fixed_names;

static jmp_buf run_jump;
static int run_exit_code;
static std::string run_output;

static void run_exit(int code) {
    run_exit_code = code;
    longjmp(run_jump, 1);
}
static void run_write(const char* text, size_t size) { run_output.append(text, size); }

int fuzz_mode_for_name(const std::string& name) {
    auto ends_with = [&](const char* ext) {
        size_t n = std::strlen(ext);
        return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
    };
    if (ends_with(".si")) return 2;
    if (ends_with(".ui")) return 3;
    return 0;
}

// ---- The scratch folder ----

std::vector<FuzzFile> fuzz_fixed_files() {
    return {
        {"inc.s", "integer inc_count = 2\nstring proc IncName() return (\"inc\") end\n"},
        {"blob.bin", std::string("\x55\x8b\xec\x90\x90\xc3\x00\x01\x02\x03\xff\xfe\x7f\x80\x10\x20", 16)},
    };
}

static bool write_file(const std::string& name, const void* data, size_t size) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) {
            close(fd);
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return close(fd) == 0;
}

static bool read_file(const char* name, std::string* bytes) {
    int fd = open(name, O_RDONLY);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t n;
    bytes->clear();
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes->append(buffer, static_cast<size_t>(n));
    close(fd);
    return n == 0;
}

static bool is_fixed(const char* name) {
    for (const std::string& f : fixed_names)
        if (f == name) return true;
    return std::strcmp(name, CURRENT_INPUT) == 0;
}

static bool is_allowed_output(const char* name) {
    for (const char* out : allowed_outputs)
        if (std::strcmp(out, name) == 0) return true;
    for (const FuzzMode& m : fuzz_modes)
        if (std::strcmp(m.source, name) == 0) return true;
    return false;
}

// Every entry of the scratch folder except "." and "..".
static std::vector<std::string> list_scratch() {
    std::vector<std::string> names;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

static void remove_tree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") remove_tree(path + "/" + n);
            }
            closedir(d);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// Removes what the last run left, so that every run starts from the same folder.
static void clear_outputs() {
    for (const std::string& name : list_scratch())
        if (!is_fixed(name.c_str())) remove_tree(name);
}

// A run works in the scratch folder (sources name their include files relative to it) and
// gives the caller its own working folder back afterwards: libFuzzer reads and writes its
// corpus by relative names.
static bool enter_scratch() {
    caller_dir = open(".", O_RDONLY | O_DIRECTORY);
    return chdir(scratch_dir.c_str()) == 0;
}

static void leave_scratch() {
    if (caller_dir < 0) return;
    if (fchdir(caller_dir) != 0) std::abort();
    close(caller_dir);
    caller_dir = -1;
}

bool fuzz_setup(const std::string& parent, const std::vector<FuzzFile>& files) {
    std::string base = parent;
    if (base.empty()) {
        // A memory file system when there is one: on a disk file system every output
        // renamed over an older one may wait for the disk.
        const char* tmp = std::getenv("TMPDIR");
        if (tmp && *tmp) base = tmp;
        else if (access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        else base = "/tmp";
    }
    std::string pattern = base + "/ardc-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder under %s\n", base.c_str());
        return false;
    }
    scratch_dir = name.data();
    if (!enter_scratch()) {
        std::fprintf(stderr, "fuzz: cannot enter %s\n", scratch_dir.c_str());
        return false;
    }
    fixed_names.clear();
    bool written = true;
    for (const FuzzFile& f : files) {
        if (!write_file(f.name, f.bytes.data(), f.bytes.size())) {
            std::fprintf(stderr, "fuzz: cannot write %s/%s\n", scratch_dir.c_str(), f.name.c_str());
            written = false;
            break;
        }
        fixed_names.push_back(f.name);
    }
    leave_scratch();
    return written;
}

void fuzz_teardown() {
    if (scratch_dir.empty()) return;
    remove_tree(scratch_dir);
    scratch_dir.clear();
}

const std::string& fuzz_scratch_dir() { return scratch_dir; }

// ---- One run ----

// The setjmp sits in a function of its own, so that no local of the caller lives across the
// jump back from the exit hook.
[[gnu::noinline]] static bool run_driver(int argc, char** argv) {
    if (setjmp(run_jump) != 0) return true;
    drv_main(argc, argv);
}

// The compiled file reads back with the inspector's reader; its listing (text and JSON, with
// the map file when the run wrote one) is built without a fault, and where the debugger
// information gives procedure ranges, every range decodes as code from end to end.
static void check_compiled(const std::string& compiled, FuzzResult* r) {
    ReaderFile file;
    if (!reader_load(reinterpret_cast<const uint8_t*>(compiled.data()), compiled.size(), &file)) {
        r->fault = "ardump refuses f.mac: " + file.error;
        return;
    }
    std::string map_text;
    ReaderMap map;
    bool has_map = read_file("f.map", &map_text) && reader_load_map(map_text.data(), map_text.size(), &map);
    for (bool json : {false, true}) {
        ListingOptions options = {false, json, false, "", has_map ? &map : nullptr};
        Listing listing;
        listing_write(file, options, &listing);
    }
    Codemap code;
    codemap_build(file, nullptr, &code);
    for (const std::string& w : code.warnings)
        if (code.used_debug && w.find("inside its body") != std::string::npos) {
            r->fault = "ardump: a procedure of the debugger information is not code: " + w;
            return;
        }
}

// Whether the console shows a message of class `severity` ("Warning 1xxx", "Error   2xxx").
static bool has_message_of_class(const std::string& output, int severity) {
    static const char* const class_names[] = {"Note    ", "Warning ", "Error   "};
    const char* name = class_names[severity];
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        if (end - at >= 12 && output.compare(at, 8, name) == 0 && output[at + 8] - '0' == severity)
            return true;
        at = end + 1;
    }
    return false;
}

static void check_run(FuzzResult* r) {
    if (r->exit_code < 0 || r->exit_code > 2) {
        r->fault = "exit code " + std::to_string(r->exit_code);
        return;
    }
    // The message limit ends a run as a failure whatever the classes printed before it.
    bool limit_reached = r->output.find("\nToo many warnings/errors\n") != std::string::npos;
    if (r->exit_code > 0 && !has_message_of_class(r->output, r->exit_code) &&
        !(r->exit_code == 2 && limit_reached)) {
        r->fault = "exit code " + std::to_string(r->exit_code) + " without a message of that class";
        return;
    }
    for (const std::string& name : list_scratch()) {
        if (!is_fixed(name.c_str()) && !is_allowed_output(name.c_str())) {
            r->fault = "the run left the file '" + name + "'";
            return;
        }
    }
    std::string& compiled = r->compiled;
    r->wrote_compiled = read_file("f.mac", &compiled);
    if (r->wrote_compiled && r->exit_code == 2) {
        r->fault = "an error was reported and f.mac was written";
        return;
    }
    if (r->wrote_compiled && fuzz_check_compiled_file) check_compiled(compiled, r);
}

// Writes the input and prepares the platform layer for a run in `mode`; returns argc.
static int prepare_run(const uint8_t** data, size_t* size, int* mode, char** argv) {
    if (!enter_scratch()) std::abort();
    write_file(CURRENT_INPUT, *data, *size);
    *mode = 0;
    if (*size > 0 && (*data)[0] < FUZZ_MODE_COUNT) {
        *mode = (*data)[0];
        ++*data;
        --*size;
    }
    const FuzzMode& m = fuzz_modes[*mode];
    clear_outputs();
    write_file(m.source, *data, *size);

    int argc = 0;
    argv[argc++] = const_cast<char*>("ardc32");
    for (const char* const* a = m.args; *a; ++a) argv[argc++] = const_cast<char*>(*a);
    argv[argc++] = const_cast<char*>(m.source);
    argv[argc] = nullptr;

    plat_init("ardc32");
    plat_state.exit_hook = run_exit;
    plat_state.write_hook = run_write;
    plat_state.input_text = "";   // a prompt reads the end of input
    plat_state.stdout_tty = 0;
    run_output.clear();
    run_exit_code = -1;
    return argc;
}

FuzzResult fuzz_compile(const uint8_t* data, size_t size) {
    FuzzResult r;
    char* argv[8];
    int argc = prepare_run(&data, &size, &r.mode, argv);
    run_driver(argc, argv);
    r.exit_code = run_exit_code;
    r.output.swap(run_output);
    r.wrote_compiled = false;
    check_run(&r);
    leave_scratch();
    return r;
}

void fuzz_set_time_limit(unsigned seconds) {
    struct itimerval cpu = {};
    cpu.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &cpu, nullptr);
    alarm(seconds * FUZZ_WALL_CLOCK_FACTOR);
}

// ---- A run in a child process ----

static int forked_mode;

// The child's exit hook: the rules are checked while the compiler's stack is still in place,
// then the hook returns and the platform ends the child with exit(), as the real program
// ends, so that LeakSanitizer sees exactly what the program leaves.
static void forked_exit(int code) {
    FuzzResult r;
    r.mode = forked_mode;
    r.exit_code = code;
    r.output = run_output;
    r.wrote_compiled = false;
    check_run(&r);
    if (!r.fault.empty()) {
        std::fwrite(r.output.data(), 1, r.output.size(), stderr);
        std::fprintf(stderr, "fuzz: mode %d, exit code %d: %s\n", r.mode, code, r.fault.c_str());
        std::fflush(stderr);
        _exit(FUZZ_STATUS_RULE);
    }
    plat_state.write_hook = nullptr;
}

FuzzForked fuzz_compile_forked(const uint8_t* data, size_t size, unsigned timeout) {
    FuzzForked f = {FUZZ_FORK_ENDED, -1, 0};
    char* argv[8];
    int argc = prepare_run(&data, &size, &forked_mode, argv);
    plat_state.exit_hook = forked_exit;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        leave_scratch();
        f.outcome = FUZZ_FORK_FAILED;
        return f;
    }
    if (pid == 0) {
        signal(SIGPROF, SIG_DFL);   // a hang ends the child with SIGPROF or SIGALRM
        signal(SIGALRM, SIG_DFL);
        fuzz_set_time_limit(timeout);
        drv_main(argc, argv);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            leave_scratch();
            f.outcome = FUZZ_FORK_FAILED;
            return f;
        }
    }
    leave_scratch();
    if (WIFSIGNALED(status)) {
        f.signal = WTERMSIG(status);
        f.outcome = f.signal == SIGALRM || f.signal == SIGPROF ? FUZZ_FORK_HUNG : FUZZ_FORK_CRASHED;
    } else {
        f.exit_code = WEXITSTATUS(status);
        if (f.exit_code == FUZZ_STATUS_RULE) f.outcome = FUZZ_FORK_RULE;
        else if (f.exit_code == FUZZ_STATUS_LEAK) f.outcome = FUZZ_FORK_LEAKED;
        else if (f.exit_code > 2) f.outcome = FUZZ_FORK_CRASHED;
    }
    return f;
}
