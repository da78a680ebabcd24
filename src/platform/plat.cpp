// The POSIX layer under the compiler: paths resolved the way sources written for a
// case-insensitive file system expect, files by handle (sources read ahead among them),
// sorted directory searches, DOS file times, child compilations, the console streams and
// the single process exit.
#include "platform/plat.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/prefetch.h"

// Wraps the POSIX calls so that callers deal in paths, handles and plain results. A path to open,
// query, rename or remove first goes through plat_resolve, which tries the spelling as written and
// then matches it component by component, ignoring case. A file call that fails leaves an errno
// value in plat_state.last_error; success leaves the old value in place. plat_init has to run
// first, because it sets the hooks and work-path slots that the console calls, plat_exit and the
// signal handler consult.
extern char** environ;

// Static storage starts as zeros, and a zero stdout_tty means "not a terminal"; only after
// plat_init sets it to -1 is the system asked.
PlatState plat_state;

static unsigned work_counter;  // makes each work-file name of this process new

// Signals that end the process: their handler still removes the work files.
static const int cleanup_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

const char* const plat_call_names[PLAT_CALL_KINDS] = {
    "open", "read", "write", "close", "seek", "rename", "remove", "stat", "chmod", "directory", "spawn",
};

// ---- The system calls ----
// Every call of the system goes through one of these, which count it by kind; an armed
// fault (tests only) makes one of them fail with its error, or raises its signal first.

static bool fault_hits(PlatCall kind) {
    PlatFault& f = plat_state.fault;
    long n = ++f.calls[kind];
    if (f.fail_at == 0 || f.kind != kind || n < f.fail_at || n >= f.fail_at + f.fail_count) return false;
    if (f.signal) {
        raise(f.signal);
        return false;
    }
    errno = f.error;
    return true;
}

static int sys_open(const char* path, int flags) {
    return fault_hits(PLAT_CALL_OPEN) ? -1 : open(path, flags, 0666);
}
static ssize_t sys_read(int fd, void* buffer, size_t size) {
    return fault_hits(PLAT_CALL_READ) ? -1 : read(fd, buffer, size);
}
static ssize_t sys_write(int fd, const void* data, size_t size) {
    return fault_hits(PLAT_CALL_WRITE) ? -1 : write(fd, data, size);
}
static int sys_close(int fd) {
    // A close that fails still releases the descriptor: an injected failure closes it too.
    if (fault_hits(PLAT_CALL_CLOSE)) {
        int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return close(fd);
}
static off_t sys_lseek(int fd, off_t offset, int whence) {
    return fault_hits(PLAT_CALL_SEEK) ? -1 : lseek(fd, offset, whence);
}
static int sys_rename(const char* from, const char* to) {
    return fault_hits(PLAT_CALL_RENAME) ? -1 : rename(from, to);
}
// Swaps two existing names in one step (counted as a rename).
static int sys_exchange(const char* a, const char* b) {
    return fault_hits(PLAT_CALL_RENAME) ? -1 : renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
}
static int sys_unlink(const char* path) { return fault_hits(PLAT_CALL_REMOVE) ? -1 : unlink(path); }
static int sys_stat(const char* path, struct stat* st) {
    return fault_hits(PLAT_CALL_STAT) ? -1 : stat(path, st);
}
static int sys_lstat(const char* path, struct stat* st) {
    return fault_hits(PLAT_CALL_STAT) ? -1 : lstat(path, st);
}
static int sys_fstat(int fd, struct stat* st) { return fault_hits(PLAT_CALL_STAT) ? -1 : fstat(fd, st); }
static int sys_access(const char* path, int mode) {
    return fault_hits(PLAT_CALL_STAT) ? -1 : access(path, mode);
}
static char* sys_realpath(const char* path) {
    return fault_hits(PLAT_CALL_STAT) ? nullptr : realpath(path, nullptr);
}
static int sys_fchmod(int fd, mode_t mode) { return fault_hits(PLAT_CALL_CHMOD) ? -1 : fchmod(fd, mode); }
static DIR* sys_opendir(const char* path) {
    return fault_hits(PLAT_CALL_DIRECTORY) ? nullptr : opendir(path);
}
// The next entry, or nullptr at the end (errno 0) or after a failure (errno set).
static struct dirent* sys_readdir(DIR* d) {
    if (fault_hits(PLAT_CALL_DIRECTORY)) return nullptr;
    errno = 0;
    return readdir(d);
}

void plat_fault_arm(int kind, long n, int error, int signal, long count) {
    PlatFault& f = plat_state.fault;
    f.kind = kind;
    f.fail_at = n;
    f.fail_count = count;
    f.error = error;
    f.signal = signal;
    for (long& c : f.calls) c = 0;
}

// ---- Start and end ----

static void remove_work_files_on_signal(int sig) {
    // A signal can interrupt any code, even an allocation, so the handler only reads fixed arrays
    // and calls unlink, which POSIX allows in a handler.
    for (int i = 0; i < PLAT_WORK_PATHS; i++)
        if (plat_state.work_used[i]) unlink(plat_state.work_paths[i]);
    // With the default action back in place, the raised signal ends the process, so its parent
    // sees a death by signal and not a normal exit. The signal is blocked while its handler runs,
    // so the raise takes effect when the handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

static void find_self_path(const char* argv0) {
    plat_state.self_path[0] = 0;
    // readlink adds no terminator; reading one byte less than the buffer holds leaves room for the
    // zero stored below.
    ssize_t n = readlink("/proc/self/exe", plat_state.self_path, PLAT_PATH_SIZE - 1);
    if (n > 0) {
        plat_state.self_path[n] = 0;
    } else if (argv0 && strchr(argv0, '/') && strlen(argv0) < PLAT_PATH_SIZE) {
        strcpy(plat_state.self_path, argv0);
    }
    // Otherwise plat_run_child searches argv[0] on PATH.
}

static void release_listing(PlatListing& l);


// Descriptors 0, 1 and 2 closed at start would be taken by the next files opened, and
// console text would later be written into them: each gets /dev/null instead.
static void keep_standard_descriptors() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int null_fd = open("/dev/null", O_RDWR);   // the lowest free descriptor: fd itself
        if (null_fd >= 0 && null_fd != fd) {
            dup2(null_fd, fd);
            close(null_fd);
        }
    }
}

void plat_init(const char* argv0) {
    keep_standard_descriptors();
    mallopt(M_MMAP_THRESHOLD, int(PLAT_LARGE_ALLOCATION));
    for (PlatListing& l : plat_state.listings) release_listing(l);
    plat_state.listing_clock = 0;
    plat_state.exit_hook = nullptr;
    plat_state.write_hook = nullptr;
    plat_state.error_hook = nullptr;
    plat_state.input_text = nullptr;
    plat_state.stdout_tty = -1;
    plat_state.fixed_time = -1;
    plat_state.last_error = 0;
    plat_fault_arm(PLAT_CALL_OPEN, 0, 0, 0);
    for (int i = 0; i < PLAT_WORK_PATHS; i++) plat_state.work_used[i] = 0;
    for (uint64_t& bits : plat_state.regular_handles) bits = 0;
    plat_state.argv0 = argv0;
    plat_state.no_read_ahead = false;
    plat_state.read_ahead_waits = false;
    plat_state.read_ahead_served = 0;
    prefetch_retire();
    plat_state.self_path[0] = 0;
    // A file-size limit must show as a failed write (and the normal clean-up), not a kill.
    signal(SIGXFSZ, SIG_IGN);
    for (int sig : cleanup_signals) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction act;
        memset(&act, 0, sizeof act);
        act.sa_handler = remove_work_files_on_signal;
        sigemptyset(&act.sa_mask);
        sigaction(sig, &act, nullptr);
    }
}

// Whether everything written to standard output reached it.
static bool console_written() {
    if (plat_state.write_hook) return true;
    return fflush(stdout) == 0 && !ferror(stdout);
}

void plat_exit(int code) {
    if (!console_written()) {
        static const char message[] = "ardc32: error writing standard output\n";
        if (write(2, message, sizeof message - 1) < 0) {
            // Nothing is left to tell it to.
        }
        if (code < 2) code = 2;
    }
    if (plat_state.exit_hook) plat_state.exit_hook(code);
    exit(code);
}

// ---- Console ----

void plat_console_write(const char* text, size_t size) {
    if (plat_state.write_hook) {
        plat_state.write_hook(text, size);
        return;
    }
    // This output is buffered by stdio, so it has to be flushed before a child process writes to
    // the same stream.
    fwrite(text, 1, size, stdout);
}

void plat_console_flush() {
    if (!plat_state.write_hook) fflush(stdout);
}

void plat_error_write(const char* text, size_t size) {
    if (plat_state.error_hook) {
        plat_state.error_hook(text, size);
        return;
    }
    plat_console_flush();
    fwrite(text, 1, size, stderr);
}

bool plat_console_read_line(char* buffer, int limit) {
    // A limit of 1 has room only for the terminator: each call would return an empty line and
    // never advance.
    if (limit < 2) return false;
    if (!plat_state.input_text) return fgets(buffer, limit, stdin) != nullptr;
    const char* in = plat_state.input_text;
    if (!*in) return false;
    int n = 0;
    // With limit 4, the text "abcdef\n" comes back as "abc", "def" and then "\n" in three calls.
    while (n < limit - 1 && in[n]) {
        buffer[n] = in[n];
        if (in[n++] == '\n') break;
    }
    buffer[n] = 0;
    // The read position is the pointer itself, moved past what was handed out. The text is not
    // copied, so it has to outlive the reading.
    plat_state.input_text = in + n;
    return true;
}

bool plat_stdout_is_terminal() {
    if (plat_state.stdout_tty >= 0) return plat_state.stdout_tty != 0;
    return isatty(1) != 0;
}

// ---- Paths ----

static int fold(int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// The casts keep bytes above 127 from becoming negative; fold leaves them alone, so non-ASCII
// letters have to match exactly. The loop stops at the first difference or at the end of a, and
// the names are equal only if both have ended there.
static bool equal_no_case(const char* a, const char* b) {
    while (*a && fold((unsigned char)*a) == fold((unsigned char)*b)) a++, b++;
    return *a == 0 && *b == 0;
}

static bool exists_literally(const char* path) {
    struct stat st;
    return sys_lstat(path, &st) == 0;
}

// What resolving a path learnt of the resolved name itself: when it exists as written,
// resolving asked lstat about it, and the calls that ask again take that answer.
struct Literal {
    bool known;        // st is lstat of the resolved path
    struct stat st;
};

// ---- Directory listings ----

// A listing is trusted again only when the directory's time was this much older than the
// moment it was read: changes within one tick of the file system's clock (or of a coarse
// one, on other file systems) must not go unseen.
constexpr int64_t LISTING_SETTLED_SECONDS = 2;

static void release_listing(PlatListing& l) {
    for (int i = 0; i < l.count; i++) free(l.names[i]);
    free(l.names);
    free(l.dir);
    l.names = nullptr;
    l.count = 0;
    l.dir = nullptr;
    l.reusable = false;
}

static int compare_names(const void* a, const void* b) {
    return strcmp(*(char* const*)a, *(char* const*)b);
}

static bool read_listing(PlatListing& l, const char* dir) {
    DIR* d = sys_opendir(dir);
    if (!d) {
        plat_state.last_error = errno;
        release_listing(l);
        return false;
    }
    int capacity = 0;
    int err = 0;   // why the listing is incomplete: a part of it must not pass for all
    for (;;) {
        struct dirent* e = sys_readdir(d);
        if (!e) {
            err = errno;
            break;
        }
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        if (l.count == capacity) {
            int grown = capacity ? capacity * 2 : 32;
            void* more = realloc(l.names, grown * sizeof(char*));
            if (!more) {
                err = ENOMEM;
                break;
            }
            l.names = (char**)more;
            capacity = grown;
        }
        if (!(l.names[l.count] = strdup(e->d_name))) {
            err = ENOMEM;
            break;
        }
        l.count++;
    }
    closedir(d);
    if (err) {
        release_listing(l);
        plat_state.last_error = err;
        return false;
    }
    if (l.count > 1) qsort(l.names, l.count, sizeof(char*), compare_names);
    return true;
}

// The names of a directory: a kept listing while the directory is unchanged, else a fresh
// one. The result is valid until the next call; nullptr when the directory cannot be read.
static const PlatListing* listing_of(const char* dir) {
    struct stat st;
    if (sys_stat(dir, &st) != 0) {
        plat_state.last_error = errno;
        return nullptr;
    }
    PlatListing* oldest = &plat_state.listings[0];
    for (PlatListing& l : plat_state.listings) {
        if (l.reusable && l.dir && strcmp(l.dir, dir) == 0 && l.device == (uint64_t)st.st_dev &&
            l.inode == (uint64_t)st.st_ino && l.mtime_sec == (int64_t)st.st_mtim.tv_sec &&
            l.mtime_nsec == (int64_t)st.st_mtim.tv_nsec) {
            l.last_use = ++plat_state.listing_clock;
            return &l;
        }
        if (!l.dir || (oldest->dir && l.last_use < oldest->last_use)) oldest = &l;
    }
    PlatListing& l = *oldest;
    release_listing(l);
    if (!(l.dir = strdup(dir))) {
        plat_state.last_error = ENOMEM;
        return nullptr;
    }
    if (!read_listing(l, dir)) return nullptr;
    l.device = (uint64_t)st.st_dev;
    l.inode = (uint64_t)st.st_ino;
    l.mtime_sec = (int64_t)st.st_mtim.tv_sec;
    l.mtime_nsec = (int64_t)st.st_mtim.tv_nsec;
    struct timespec now;
    l.reusable = clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                 l.mtime_sec + LISTING_SETTLED_SECONDS < (int64_t)now.tv_sec;
    l.last_use = ++plat_state.listing_clock;
    return &l;
}

// The first entry of dir, in byte order of stored names, equal to want ignoring case.
static bool find_entry_no_case(const char* dir, const char* want, char* found, size_t size) {
    const PlatListing* l = listing_of(*dir ? dir : ".");
    if (!l) return false;
    for (int i = 0; i < l->count; i++) {
        if (!equal_no_case(l->names[i], want) || strlen(l->names[i]) >= size) continue;
        strcpy(found, l->names[i]);
        return true;
    }
    return false;
}

// Adds text only if it fits with its terminator; on failure out is unchanged.
static bool append(char* out, size_t size, const char* text) {
    size_t have = strlen(out), more = strlen(text);
    if (have + more >= size) return false;
    memcpy(out + have, text, more + 1);
    return true;
}

// Appends one component to out: as written when it exists, else the stored spelling of a
// case-insensitive match; a last component ending in "." that names nothing loses its dots.
static bool append_component(char* out, size_t size, const char* comp, bool last) {
    size_t base = strlen(out);
    // The separator is left out at the start of a relative path and after the root "/", which
    // already ends in one.
    if (base && out[base - 1] != '/' && !append(out, size, "/")) return false;
    size_t dir_len = strlen(out);
    if (!append(out, size, comp)) return false;
    if (strcmp(comp, ".") == 0 || strcmp(comp, "..") == 0 || exists_literally(out)) return true;
    char dir[PLAT_PATH_SIZE];
    // dir is the part already resolved, with its trailing slash; cutting out at dir_len later
    // drops the component so another spelling can replace it.
    memcpy(dir, out, dir_len);
    dir[dir_len] = 0;
    char found[NAME_MAX + 1];
    if (find_entry_no_case(dir, comp, found, sizeof found)) {
        out[dir_len] = 0;
        return append(out, size, found);
    }
    size_t n = strlen(comp);
    if (last && n > 0 && comp[n - 1] == '.') {
        char stripped[NAME_MAX + 1];
        while (n > 0 && comp[n - 1] == '.') n--;
        // A name made only of dots, such as "...", strips to nothing and is kept as written.
        if (n > 0 && n < sizeof stripped) {
            memcpy(stripped, comp, n);
            stripped[n] = 0;
            // From here out holds the stripped name even if the searches below fail, so "new." for
            // a file not yet created becomes "new". If "README" exists, "readme." becomes
            // "README".
            out[dir_len] = 0;
            if (!append(out, size, stripped)) return false;
            if (exists_literally(out)) return true;
            if (find_entry_no_case(dir, stripped, found, sizeof found)) {
                out[dir_len] = 0;
                return append(out, size, found);
            }
        }
    }
    return true;   // nothing of that name: keep it as written (a file still to be created)
}

static bool resolve(const char* path, char* out, int out_size, Literal* literal) {
    literal->known = false;
    char copy[PLAT_PATH_SIZE];
    size_t n = strlen(path);
    if (n >= sizeof copy || (int)n >= out_size) {
        plat_state.last_error = ENAMETOOLONG;
        return false;
    }
    for (size_t i = 0; i <= n; i++) copy[i] = path[i] == '\\' ? '/' : path[i];
    if (n == 0 || (literal->known = sys_lstat(copy, &literal->st) == 0)) {
        memcpy(out, copy, n + 1);
        return true;
    }
    out[0] = 0;
    if (copy[0] == '/') out[0] = '/', out[1] = 0;
    char* save = nullptr;
    char* comp = strtok_r(copy, "/", &save);
    while (comp) {
        char* next = strtok_r(nullptr, "/", &save);
        if (!append_component(out, out_size, comp, next == nullptr)) {
            plat_state.last_error = ENAMETOOLONG;
            return false;
        }
        comp = next;
    }
    if (n > 0 && copy[0] != '/' && out[0] == 0) strcpy(out, ".");
    return true;
}

bool plat_resolve(const char* path, char* out, int out_size) {
    Literal literal;
    return resolve(path, out, out_size, &literal);
}

// Resolves into a local buffer, noting what resolving learnt in var_literal; sets
// last_error and returns false when the path cannot be.
#define RESOLVE(var, path)                                  \
    char var[PLAT_PATH_SIZE];                               \
    Literal var##_literal;                                  \
    if (!resolve(path, var, PLAT_PATH_SIZE, &var##_literal)) return false

// lstat of a resolved path, from what resolving learnt when it can.
static int lstat_resolved(const char* real, const Literal& literal, struct stat* st) {
    if (!literal.known) return sys_lstat(real, st);
    *st = literal.st;
    return 0;
}

// stat of a resolved path: what resolving learnt is the answer unless it is a link.
static int stat_resolved(const char* real, const Literal& literal, struct stat* st) {
    if (!literal.known || S_ISLNK(literal.st.st_mode)) return sys_stat(real, st);
    *st = literal.st;
    return 0;
}

// Records why a call failed; the two forms return the failure of handle and yes/no calls.
static int fail(int err) {
    plat_state.last_error = err;
    return -1;
}
static bool refuse(int err) {
    plat_state.last_error = err;
    return false;
}

PlatKind plat_kind(const char* path) {
    char real[PLAT_PATH_SIZE];
    Literal literal;
    struct stat st;
    if (!resolve(path, real, sizeof real, &literal) || stat_resolved(real, literal, &st) != 0)
        return PLAT_KIND_NONE;
    if (S_ISREG(st.st_mode)) return PLAT_KIND_REGULAR;
    if (S_ISDIR(st.st_mode)) return PLAT_KIND_DIRECTORY;
    return PLAT_KIND_OTHER;
}

bool plat_is_writable(const char* path) {
    RESOLVE(real, path);
    if (sys_access(real, W_OK) == 0) return true;
    plat_state.last_error = errno;
    return false;
}

// ---- Files ----

static int open_as(const char* real, int flags) {
    int fd;
    do fd = sys_open(real, flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Regular files among the open handles: a short read of one is its end (see plat_read).
static void mark_regular(int fd, bool regular) {
    if (fd < 0 || fd >= PLAT_TRACKED_HANDLES) return;
    uint64_t bit = uint64_t(1) << (fd % 64);
    if (regular)
        plat_state.regular_handles[fd / 64] |= bit;
    else
        plat_state.regular_handles[fd / 64] &= ~bit;
}

static bool is_regular_handle(int fd) {
    return fd >= 0 && fd < PLAT_TRACKED_HANDLES && (plat_state.regular_handles[fd / 64] >> (fd % 64)) & 1;
}

// Opens an existing file, which must be regular. O_NONBLOCK keeps the open itself from
// waiting (a FIFO without a writer); reads and writes of a regular file never wait, so the
// flag has no effect on the handle this returns and stays set (clearing it would cost every
// source and include one more system call).
static int open_checked(const char* path, int flags) {
    flags |= O_NONBLOCK;
    int fd = -1;
    // A name that opens as written is the name resolving would give: only a failure to
    // find it asks for the other spellings. A create always resolves first, so that
    // another spelling that exists is found (and never replaced).
    if (!(flags & O_CREAT) && !strchr(path, '\\')) {
        fd = open_as(path, flags);
        if (fd < 0 && errno != ENOENT && errno != ENOTDIR) return fail(errno);
    }
    if (fd < 0) {
        char real[PLAT_PATH_SIZE];
        if (!plat_resolve(path, real, sizeof real)) return -1;
        fd = open_as(real, flags);
        if (fd < 0) return fail(errno);
    }
    struct stat st;
    int err = 0;
    if (sys_fstat(fd, &st) != 0) err = errno;
    else if (!S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (err) {
        close(fd);
        return fail(err);
    }
    mark_regular(fd, true);
    return fd;
}

int plat_open_read(const char* path) { return open_checked(path, O_RDONLY); }

int plat_open_update(const char* path) {
    prefetch_drop(false);   // the run may change the file
    return open_checked(path, O_RDWR);
}

// ---- Reading ahead ----

static bool read_ahead_allowed() { return !plat_state.no_read_ahead && plat_state.fault.fail_at == 0; }

// The path a read-ahead is kept under: as open_checked opens it, '\' turned into '/'
// (resolving finds a name spelt so as it is, before any other spelling).
static bool read_ahead_key(const char* path, char* key) {
    size_t n = strlen(path);
    if (n == 0 || n >= PLAT_PATH_SIZE) return false;
    for (size_t i = 0; i <= n; i++) key[i] = path[i] == '\\' ? '/' : path[i];
    return true;
}

void plat_read_ahead(const char* path) {
    char key[PLAT_PATH_SIZE];
    if (read_ahead_allowed() && read_ahead_key(path, key)) prefetch_request(key);
}

int plat_open_source(const char* path) {
    char key[PLAT_PATH_SIZE];
    if (read_ahead_allowed() && read_ahead_key(path, key)) {
        int handle = prefetch_open(key, plat_state.read_ahead_waits);
        if (handle >= 0) {
            plat_state.read_ahead_served++;
            return handle;
        }
    }
    return open_checked(path, O_RDONLY);
}

long plat_peek(int handle, long offset, void* buffer, long size) {
    if (!read_ahead_allowed()) return 0;
    if (prefetch_is_handle(handle)) return prefetch_peek(handle, offset, buffer, size);
    ssize_t n = pread(handle, buffer, size_t(size), off_t(offset));
    return n < 0 ? 0 : long(n);
}

void plat_forget_read_ahead() { prefetch_retire(); }

// Creates path (O_EXCL) and gives the path it was created under in created. Nothing is
// checked after the open: O_EXCL makes the file new and regular, and no failure can leave
// a created file behind.
static int create_new(const char* path, char* created) {
    prefetch_drop(false);
    // The name is created as given, in its directory as found: O_EXCL never lets this
    // touch a file that exists, whatever its spelling.
    size_t n = strlen(path);
    if (n >= PLAT_PATH_SIZE) return fail(ENAMETOOLONG);
    for (size_t i = 0; i <= n; i++) created[i] = path[i] == '\\' ? '/' : path[i];
    int fd = open_as(created, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0 && errno == ENOENT) {
        char* slash = strrchr(created, '/');
        if (slash && slash != created) {
            char name[PLAT_PATH_SIZE];
            strcpy(name, slash + 1);
            *slash = 0;
            char dir[PLAT_PATH_SIZE];
            if (!plat_resolve(created, dir, sizeof dir)) return -1;
            if (strlen(dir) + strlen(name) + 2 > PLAT_PATH_SIZE) return fail(ENAMETOOLONG);
            strcpy(created, dir);
            strcat(created, "/");
            strcat(created, name);
            fd = open_as(created, O_RDWR | O_CREAT | O_EXCL);
        }
    }
    if (fd < 0) return fail(errno);
    mark_regular(fd, true);
    return fd;
}

int plat_create_exclusive(const char* path) {
    char created[PLAT_PATH_SIZE];
    return create_new(path, created);
}

int plat_create_work(const char* path, int* registration) {
    *registration = -1;
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int sig : cleanup_signals) sigaddset(&blocked, sig);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    char created[PLAT_PATH_SIZE];
    int fd = create_new(path, created);
    if (fd >= 0) {
        *registration = plat_register_work_path(created);
        if (*registration < 0) {   // no room to register it: it is not kept either
            mark_regular(fd, false);
            close(fd);
            unlink(created);
            fd = fail(EMFILE);
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return fd;
}

long plat_read(int handle, void* buffer, long size) {
    if (prefetch_is_handle(handle)) return prefetch_read(handle, buffer, size);
    long total = 0;
    while (total < size) {
        ssize_t n = sys_read(handle, (char*)buffer + total, size - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);   // a short block would pass for the end of the file
        if (n == 0) break;
        total += n;
        // A regular file gives less than asked only at its end: no second call to see it.
        if (total < size && is_regular_handle(handle)) break;
    }
    return total;
}

long plat_write(int handle, const void* data, long size) {
    if (prefetch_is_handle(handle)) return fail(EBADF);   // a source is open for reading only
    long total = 0;
    while (total < size) {
        ssize_t n = sys_write(handle, (const char*)data + total, size - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that stops part-way (a full disk, a size limit) returns what fitted.
            if (total == 0) return fail(n < 0 ? errno : ENOSPC);
            plat_state.last_error = n < 0 ? errno : ENOSPC;
            break;
        }
        total += n;
    }
    return total;
}

long plat_seek(int handle, int origin, long offset) {
    int whence = origin == PLAT_SEEK_CUR ? SEEK_CUR : origin == PLAT_SEEK_END ? SEEK_END : SEEK_SET;
    if (prefetch_is_handle(handle)) {
        int error = 0;
        long pos = prefetch_seek(handle, whence, offset, &error);
        return pos < 0 ? fail(error) : pos;
    }
    off_t pos = sys_lseek(handle, offset, whence);
    if (pos < 0) return fail(errno);
    return (long)pos;
}

bool plat_close(int handle) {
    if (prefetch_is_handle(handle)) {
        prefetch_close(handle);
        return true;
    }
    mark_regular(handle, false);
    if (sys_close(handle) == 0 || errno == EINTR) return true;
    plat_state.last_error = errno;
    return false;
}

// Refuses a path that exists (as st tells) as something other than a regular file.
static bool refuse_non_regular(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return false;
    plat_state.last_error = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
    return true;
}

bool plat_remove(const char* path) {
    prefetch_drop(false);
    RESOLVE(real, path);
    struct stat st;
    if (lstat_resolved(real, real_literal, &st) != 0) return refuse(errno);
    if (refuse_non_regular(st)) return false;
    if (sys_unlink(real) == 0) return true;
    plat_state.last_error = errno;
    return false;
}

// Moves the regular file from_path onto to_path, which is no file or a regular one.
// exchange: an existing file is replaced by exchanging the two names, then removed. A
// rename over an existing file makes ext4 (auto_da_alloc) start writing the new file's data
// out within the rename: a tenth to a third of a millisecond, more than a small compile
// takes. The exchange is just as atomic for the target, which names the old file or the new
// one at every moment, and costs none of that; the old file then goes under the work name.
// Where the file system cannot exchange, a plain rename does the same job.
static bool move_regular(const char* from_path, const char* to_path, bool exchange) {
    prefetch_drop(false);
    RESOLVE(from, from_path);
    RESOLVE(to, to_path);
    struct stat st;
    if (lstat_resolved(from, from_literal, &st) != 0) return refuse(errno);
    if (refuse_non_regular(st)) return false;
    bool to_exists = lstat_resolved(to, to_literal, &st) == 0;
    if (to_exists && refuse_non_regular(st)) return false;
    if (exchange && to_exists) {
        if (sys_exchange(from, to) == 0) {
            if (sys_unlink(from) == 0) return true;
            // The old file cannot be removed: it takes its name back, and the work file
            // (complete, under its own name again) is the caller's to remove.
            plat_state.last_error = errno;
            if (sys_exchange(from, to) == 0) return false;
            // Neither step back nor removal: the new file stays in place, the old one under
            // the work name, which the caller removes as it removes a work file.
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT) {
            plat_state.last_error = errno;
            return false;
        }
    }
    if (sys_rename(from, to) == 0) return true;
    plat_state.last_error = errno;
    return false;
}

bool plat_rename(const char* old_path, const char* new_path) { return move_regular(old_path, new_path, false); }

bool plat_replace(const char* work_path, const char* path) { return move_regular(work_path, path, true); }

bool plat_copy_mode(const char* from_path, int to_handle) {
    if (prefetch_is_handle(to_handle)) return refuse(EBADF);
    RESOLVE(real, from_path);
    struct stat st;
    if (stat_resolved(real, real_literal, &st) != 0 || sys_fchmod(to_handle, st.st_mode & 07777) != 0) {
        plat_state.last_error = errno;
        return false;
    }
    return true;
}

bool plat_output_target(const char* path, char* out, int out_size) {
    RESOLVE(real, path);
    struct stat st;
    if (lstat_resolved(real, real_literal, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* target = sys_realpath(real);
        if (!target) return refuse(errno);
        bool fits = strlen(target) < (size_t)out_size;
        if (fits) strcpy(out, target);
        free(target);
        return fits || refuse(ENAMETOOLONG);
    }
    if (strlen(real) >= (size_t)out_size) return refuse(ENAMETOOLONG);
    strcpy(out, real);
    return true;
}

bool plat_is_symlink(const char* path) {
    char real[PLAT_PATH_SIZE];
    Literal literal;
    struct stat st;
    return resolve(path, real, sizeof real, &literal) && lstat_resolved(real, literal, &st) == 0 &&
           S_ISLNK(st.st_mode);
}

bool plat_work_name(const char* path, char* out, int out_size) {
    RESOLVE(real, path);
    const char* slash = strrchr(real, '/');
    // The length includes the slash: for "src/a.mac" it is 4, and process 812 gets
    // "src/.ardc32-812-1.tmp" as its first name. Staying in the same directory matters for a later
    // rename, which cannot cross file systems.
    int dir_len = slash ? (int)(slash - real) + 1 : 0;
    int n = snprintf(out, out_size, "%.*s.ardc32-%d-%u.tmp", dir_len, real, (int)getpid(),
                     ++work_counter);
    if (n < 0 || n >= out_size) return refuse(ENAMETOOLONG);
    return true;
}

// The path is stored without resolving it, and the signal handler unlinks it exactly as given. The
// result is -1 if the path is too long or all slots are taken.
int plat_register_work_path(const char* path) {
    if (strlen(path) >= PLAT_PATH_SIZE) return -1;
    for (int i = 0; i < PLAT_WORK_PATHS; i++) {
        if (plat_state.work_used[i]) continue;
        strcpy(plat_state.work_paths[i], path);
        plat_state.work_used[i] = 1;   // set after the path is complete: the handler reads it
        return i;
    }
    return -1;
}

void plat_unregister_work_path(int slot) {
    // A slot of -1 is ignored, so the result of a failed registration can be passed back
    // unchecked.
    if (slot >= 0 && slot < PLAT_WORK_PATHS) plat_state.work_used[slot] = 0;
}

// ---- Directory search ----

static bool match_here(const char* p, const char* n) {
    for (;; p++, n++) {
        if (*p == '*') {
            while (*p == '*') p++;
            if (!*p) return true;
            // Each position is tried as the end of what "*" covers: for "a*b" and "axb", "b" fails
            // at "x" and matches at the next character.
            for (; *n; n++)
                if (match_here(p, n)) return true;
            return false;
        }
        if (!*p) return !*n;
        if (!*n) return false;
        if (*p != '?' && fold((unsigned char)*p) != fold((unsigned char)*n)) return false;
    }
}

bool plat_match_pattern(const char* pattern, const char* name) {
    if (match_here(pattern, name)) return true;
    if (strchr(name, '.')) return false;
    // As on the original file system, a name without extension matches "X.*" and "X.".
    char shorter[PLAT_PATH_SIZE];
    size_t n = strlen(pattern);
    if (n >= sizeof shorter) return false;
    memcpy(shorter, pattern, n + 1);
    if (n >= 2 && strcmp(shorter + n - 2, ".*") == 0) {
        shorter[n - 2] = 0;
    } else if (n >= 1 && shorter[n - 1] == '.') {
        while (n > 0 && shorter[n - 1] == '.') shorter[--n] = 0;
    } else {
        return false;
    }
    // The pattern ".*" shortens to nothing, and an empty pattern is not allowed to match.
    return *shorter && match_here(shorter, name);
}

static bool add_entry(PlatFind* find, int* capacity, const char* name, const struct stat& st) {
    if (find->count == *capacity) {
        // Capacity grows 16, 32, 64 and so on; doubling keeps the number of reallocations low in
        // large directories.
        int grown = *capacity ? *capacity * 2 : 16;
        void* more = realloc(find->entries, grown * sizeof(PlatFindEntry));
        if (!more) return false;
        find->entries = (PlatFindEntry*)more;
        *capacity = grown;
    }
    PlatFindEntry& e = find->entries[find->count];
    e.name = strdup(name);
    if (!e.name) return false;
    e.is_directory = S_ISDIR(st.st_mode);
    e.is_hidden = name[0] == '.';
    e.mtime = (int64_t)st.st_mtime;
    // Counted only once the name is allocated, so plat_find_close never frees an unfinished entry.
    find->count++;
    return true;
}

// Splits a search pattern into the directory to list (resolved) and the name part, which
// points into copy. False, with last_error set, when there is nothing to search.
static bool split_search(const char* pattern, char* copy, char* dir, const char** name) {
    size_t len = strlen(pattern);
    if (len >= PLAT_PATH_SIZE) return refuse(ENAMETOOLONG);
    for (size_t i = 0; i <= len; i++) copy[i] = pattern[i] == '\\' ? '/' : pattern[i];
    char* slash = strrchr(copy, '/');
    *name = slash ? slash + 1 : copy;
    if (!**name) return refuse(ENOENT);
    if (slash) {
        char dir_given[PLAT_PATH_SIZE];
        size_t dl = slash - copy;
        memcpy(dir_given, copy, dl);
        dir_given[dl] = 0;
        if (dl == 0) strcpy(dir_given, "/");
        if (!plat_resolve(dir_given, dir, PLAT_PATH_SIZE)) return false;
    } else {
        strcpy(dir, ".");
    }
    return true;
}

// Whether an entry that exists as st is handed out to a search that wants these extras.
static bool search_takes(const char* name, const struct stat& st, int wanted) {
    if (S_ISDIR(st.st_mode) && !(wanted & PLAT_ATTR_DIRECTORY)) return false;
    return name[0] != '.' || (wanted & PLAT_ATTR_HIDDEN);
}

// 0 when the entry exists as st; ENOENT for an entry that names nothing (a dangling link,
// a name too long to join); any other errno when it cannot be told.
static int stat_entry(const char* dir, const char* name, struct stat* st) {
    char full[PLAT_PATH_SIZE];
    if (snprintf(full, sizeof full, "%s/%s", dir, name) >= (int)sizeof full) return ENOENT;
    if (sys_stat(full, st) == 0) return 0;
    return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? ENOENT : errno;
}

bool plat_find_first(PlatFind* find, const char* pattern, int wanted) {
    find->entries = nullptr;
    find->count = 0;
    find->next = 0;
    find->wanted = wanted;
    char copy[PLAT_PATH_SIZE], dir[PLAT_PATH_SIZE];
    const char* name_pattern;
    if (!split_search(pattern, copy, dir, &name_pattern)) return false;
    const PlatListing* l = listing_of(dir);
    if (!l) return false;
    int capacity = 0;
    int err = 0;   // an entry that could not be told: the search fails, never leaves it out
    for (int i = 0; i < l->count && !err; i++) {
        const char* name = l->names[i];
        if (!plat_match_pattern(name_pattern, name)) continue;
        struct stat st;
        int found = stat_entry(dir, name, &st);
        if (found == ENOENT) continue;
        if (found) err = found;
        else if (search_takes(name, st, wanted) && !add_entry(find, &capacity, name, st)) err = ENOMEM;
    }
    if (err || find->count == 0) {
        plat_find_close(find);
        return refuse(err ? err : ENOENT);
    }
    // The listing is in byte order already. Without wild cards an entry spelt exactly as
    // asked wins over other case variants.
    if (!strpbrk(name_pattern, "*?")) {
        for (int i = 1; i < find->count; i++) {
            if (strcmp(find->entries[i].name, name_pattern) != 0) continue;
            PlatFindEntry exact = find->entries[i];
            memmove(find->entries + 1, find->entries, i * sizeof(PlatFindEntry));
            find->entries[0] = exact;
            break;
        }
    }
    return true;
}

static void fill_found(PlatFoundName* found, const char* name, const struct stat& st) {
    snprintf(found->name, sizeof found->name, "%s", name);
    found->is_directory = S_ISDIR(st.st_mode);
    found->is_hidden = name[0] == '.';
    found->mtime = (int64_t)st.st_mtime;
}

bool plat_find_name(const char* path, int wanted, PlatFoundName* found) {
    char copy[PLAT_PATH_SIZE], dir[PLAT_PATH_SIZE];
    const char* name;
    if (!split_search(path, copy, dir, &name)) return false;
    if (strpbrk(name, "*?")) {
        PlatFind find;
        if (!plat_find_first(&find, path, wanted)) return false;
        const PlatFindEntry* e = plat_find_next(&find);
        snprintf(found->name, sizeof found->name, "%s", e->name);
        found->is_directory = e->is_directory;
        found->is_hidden = e->is_hidden;
        found->mtime = e->mtime;
        plat_find_close(&find);
        return true;
    }
    struct stat st;
    bool dots = strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
    bool as_written = !dots && strlen(name) < PLAT_NAME_SIZE &&
                      (strchr(copy, '/') ? stat_entry(dir, name, &st) == 0 : sys_stat(name, &st) == 0);
    if (as_written && search_takes(name, st, wanted)) {
        fill_found(found, name, st);
        return true;
    }
    const PlatListing* l = listing_of(dir);
    if (!l) return false;
    for (int i = 0; i < l->count; i++) {
        const char* entry = l->names[i];
        if (!plat_match_pattern(name, entry)) continue;
        int err = stat_entry(dir, entry, &st);
        if (err == ENOENT) continue;
        if (err) return refuse(err);
        if (!search_takes(entry, st, wanted)) continue;
        fill_found(found, entry, st);
        return true;
    }
    return refuse(ENOENT);
}

const PlatFindEntry* plat_find_next(PlatFind* find) {
    if (find->next >= find->count) return nullptr;
    // The pointer leads into the search's own array and is valid until plat_find_close.
    return &find->entries[find->next++];
}

void plat_find_close(PlatFind* find) {
    for (int i = 0; i < find->count; i++) free(find->entries[i].name);
    free(find->entries);
    find->entries = nullptr;
    find->count = 0;
    find->next = 0;
}

// ---- Times ----

void plat_pack_dos_time(int64_t when, bool local, uint16_t* date, uint16_t* time) {
    time_t t = (time_t)when;
    struct tm tm;
    bool ok = local ? localtime_r(&t, &tm) != nullptr : gmtime_r(&t, &tm) != nullptr;
    if (!ok || tm.tm_year + 1900 < 1980) {
        // The format starts in 1980: an earlier time is packed as its first day.
        *date = 1 + 1 * 32;
        *time = 0;
        return;
    }
    // Example: 15 March 2024, 13:45:30 packs to time 15 + 45 * 32 + 13 * 2048 = 28079 and date 15
    // + 3 * 32 + 44 * 512 = 22639. The year field has seven bits, so years after 2107 are stored
    // as 2107; a larger value would overflow the 16 bits.
    int year = tm.tm_year + 1900;
    if (year > 1980 + 127) year = 1980 + 127;
    *time = (uint16_t)(tm.tm_sec / 2 + tm.tm_min * 32 + tm.tm_hour * 2048);
    *date = (uint16_t)(tm.tm_mday + (tm.tm_mon + 1) * 32 + (year - 1980) * 512);
}

bool plat_now(int64_t* when) {
    if (plat_state.fixed_time >= 0) {
        *when = plat_state.fixed_time;
        return true;
    }
    time_t t = ::time(nullptr);
    if (t == (time_t)-1) return false;
    *when = (int64_t)t;
    return true;
}

// ---- Processes and environment ----

int plat_run_child(char* const argv[], char* const envp[], int* exit_code) {
    plat_console_flush();
    *exit_code = 0;
    if (!plat_state.self_path[0]) find_self_path(plat_state.argv0);
    if (fault_hits(PLAT_CALL_SPAWN)) return errno;
    pid_t pid;
    int err;
    if (plat_state.self_path[0])
        err = posix_spawn(&pid, plat_state.self_path, nullptr, nullptr, argv, envp);
    else
        err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, envp);
    if (err != 0) return err;
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return errno;
    }
    *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : PLAT_CHILD_SIGNALLED;
    return 0;
}

char* const* plat_environment() { return environ; }


size_t plat_stack_size() {
    struct rlimit limit;
    // An unlimited stack gives no usable number, so the default stands in for it too.
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return PLAT_STACK_DEFAULT;
    return (size_t)limit.rlim_cur;
}

const char* plat_getenv(const char* name) { return getenv(name); }

int plat_process_id() { return (int)getpid(); }
