// The operating-system layer: files by path and handle, sources read ahead by worker
// threads (prefetch.h), directory search, file times, child processes, the console
// streams, environment, and the one way the process ends. Nothing else in the tree calls
// the C library's file, directory, time, thread or process functions. Paths may use '\' or '/'; names are matched case-insensitively (ASCII).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int PLAT_NO_HANDLE = -1;       // an os handle that is not open
constexpr int PLAT_WORK_PATHS = 16;      // work files that a fatal signal still removes
constexpr int PLAT_PATH_SIZE = 4096;     // a resolved path; longer ones fail with ENAMETOOLONG
constexpr size_t PLAT_STACK_DEFAULT = 8u << 20;  // plat_stack_size without a (readable) limit
constexpr int PLAT_NAME_SIZE = 256;      // a directory entry's name and its NUL
constexpr int PLAT_LISTINGS = 4;         // directory listings kept for case-insensitive lookups
constexpr int PLAT_TRACKED_HANDLES = 1024;  // handles below this are known as regular files or not
// Allocations this large come straight from the kernel: its fresh pages are zero, so a
// zero-filled block costs nothing until it is written. Smaller blocks stay on the heap.
constexpr long PLAT_LARGE_ALLOCATION = 62 * 1024;

// Directory-search attributes, as the compiler's callers name them.
constexpr int PLAT_ATTR_HIDDEN = 0x02;     // names starting with "."
constexpr int PLAT_ATTR_DIRECTORY = 0x10;  // directories

// What a path names (after case-insensitive resolution).
enum PlatKind { PLAT_KIND_NONE, PLAT_KIND_REGULAR, PLAT_KIND_DIRECTORY, PLAT_KIND_OTHER };

// Seek origins.
enum PlatSeek { PLAT_SEEK_SET = 0, PLAT_SEEK_CUR = 1, PLAT_SEEK_END = 2 };

constexpr int PLAT_CHILD_SIGNALLED = -1;  // plat_run_child: the child was ended by a signal

// The kinds of system call the layer makes, each counted (see PlatFault).
enum PlatCall {
    PLAT_CALL_OPEN,       // open
    PLAT_CALL_READ,       // read
    PLAT_CALL_WRITE,      // write
    PLAT_CALL_CLOSE,      // close
    PLAT_CALL_SEEK,       // lseek
    PLAT_CALL_RENAME,     // rename
    PLAT_CALL_REMOVE,     // unlink
    PLAT_CALL_STAT,       // stat, lstat, fstat, access, realpath
    PLAT_CALL_CHMOD,      // fchmod
    PLAT_CALL_DIRECTORY,  // opendir, readdir
    PLAT_CALL_SPAWN,      // posix_spawn, waitpid
    PLAT_CALL_KINDS
};
extern const char* const plat_call_names[PLAT_CALL_KINDS];

using PlatExitHook = void (*)(int code);                   // must not return (tests longjmp)
using PlatWriteHook = void (*)(const char* text, size_t size);

struct PlatFindEntry {
    char* name;          // the entry's name as stored in the directory
    bool is_directory;
    bool is_hidden;      // the name starts with "."
    int64_t mtime;       // last-write time, seconds since the epoch
};

// One directory search: the matching entries of one directory, sorted by stored name
// (an exact-case match of a pattern without wild cards comes first).
struct PlatFind {
    PlatFindEntry* entries;  // owned; released by plat_find_close
    int count;
    int next;                // index of the next entry to hand out
    int wanted;              // PLAT_ATTR_* the caller accepts besides plain files
};

// The first entry of a search for one name: what plat_find_name returns.
struct PlatFoundName {
    char name[PLAT_NAME_SIZE];  // the entry's name as stored in the directory
    bool is_directory;
    bool is_hidden;
    int64_t mtime;
};

// The names of one directory, read once for the case-insensitive lookups of a run. A
// listing is reused only while the directory's modification time is what it was when the
// listing was read, and only when that time was already a few seconds old then: any entry
// added, removed or renamed since (by this run or by anybody else) changes the time.
struct PlatListing {
    char* dir;                  // owned: the directory as the layer opened it; null when free
    uint64_t device, inode;
    int64_t mtime_sec, mtime_nsec;
    bool reusable;              // the time was old enough to tell later changes apart
    char** names;               // owned, sorted by byte order; "." and ".." left out
    int count;
    unsigned last_use;
};

// Fault injection, for test programs only (the program itself never arms it): the N-th call
// of one kind fails with a chosen error, or has a signal raised just before it, so that a
// test can see every failure end with its message and leave no file half-written.
struct PlatFault {
    int kind;                      // the PlatCall that fails
    long fail_at;                  // the number (from 1) of its call that fails; 0: none
    long fail_count;               // how many calls of that kind fail from fail_at on
    int error;                     // the errno that call fails with
    int signal;                    // nonzero: raised just before that call, which then runs
    long calls[PLAT_CALL_KINDS];   // calls of each kind made since the last plat_fault_arm
};

struct PlatState {
    PlatExitHook exit_hook;    // set: plat_exit calls it instead of ending the process
    PlatWriteHook write_hook;  // set: console output goes here instead of standard output
    PlatWriteHook error_hook;  // set: standard-error output goes here instead
    const char* input_text;    // set: console input lines are read from this text
    int stdout_tty;            // -1: ask isatty(1); 0 or 1: the answer tests want
    int64_t fixed_time;        // -1: plat_now asks the system; else the time tests want
    int last_error;            // errno of the last failed call of this layer
    PlatFault fault;           // see PlatFault; disarmed by plat_init
    const char* argv0;         // the invocation name, for finding the executable
    bool no_read_ahead;        // test programs: sources are never read ahead
    bool read_ahead_waits;     // test programs: an include read ahead is always waited for
    long read_ahead_served;    // sources opened from what was read ahead, so far
    // The fields every run sets come first, the large buffers last: a run touches the
    // pages of a buffer only when it writes into it.
    volatile int work_used[PLAT_WORK_PATHS];   // see work_paths
    PlatListing listings[PLAT_LISTINGS];
    uint64_t regular_handles[PLAT_TRACKED_HANDLES / 64];  // bit per handle opened on a regular file
    unsigned listing_clock;    // orders the listings' uses, to replace the oldest
    // The program's own executable, for child compilations: found when the first child
    // starts ("" until then, or when it cannot be found).
    char self_path[PLAT_PATH_SIZE];
    // Work files removed by the fatal-signal handler; a slot is used while its flag is 1
    // (its path is written only then: a run that stages no output touches none of them).
    char work_paths[PLAT_WORK_PATHS][PLAT_PATH_SIZE];
};
extern PlatState plat_state;

// ---- Start and end ----
// Resets the record; gives each of the standard descriptors 0, 1 and 2 that is closed
// /dev/null (before anything else is opened, so that no file the compiler opens can take
// their place); ignores SIGXFSZ; installs the signal clean-up of work files.
void plat_init(const char* argv0);
// Flushes the console and ends (or calls exit_hook). Standard output that could not be
// written makes the exit code at least 2, with a line saying so on standard error.
[[noreturn]] void plat_exit(int code);

// ---- Console ----
void plat_console_write(const char* text, size_t size);
void plat_console_flush();
// Writes to standard error, after the console's pending output (so that a terminal shows
// both in the order they were written).
void plat_error_write(const char* text, size_t size);
// Reads one line of at most limit - 1 characters into buffer, like fgets: the line end is
// kept when it fits; a longer line leaves its rest for the next call. Returns false at the
// end of input with nothing read.
bool plat_console_read_line(char* buffer, int limit);
bool plat_stdout_is_terminal();

// ---- Files by path and handle (each returns -1 or false on failure, errno in last_error) ----
// Files the compiler reads are opened without blocking (a FIFO with no writer must not
// hang the run) and must be regular files: anything else fails with EINVAL (EISDIR).
int plat_open_read(const char* path);        // read only, a regular file
int plat_open_update(const char* path);      // read and write an existing regular file
// Opens a source: plat_open_read, or the handle of a read-ahead of the same path (served
// from memory, with the same reads, seeks and close as the file's; a write fails EBADF).
int plat_open_source(const char* path);
// Has a worker thread read path ahead (open, check and read as plat_open_read would), for
// plat_open_source to hand out later. Only a hint: a path that cannot be read is left for
// the open to find and report. Never while a fault is armed or no_read_ahead is set.
void plat_read_ahead(const char* path);
// Up to size bytes of an open source from offset on, without moving its position: 0 where
// sources are not read ahead (see plat_read_ahead), or after any failure. A hint's text:
// what the source's reads give is all that counts.
long plat_peek(int handle, long offset, void* buffer, long size);
// Forgets every file read ahead and stops reading ahead until the next request: a new
// compilation (the files may have changed), or no more sources to read. Files the run
// creates, renames, removes or opens for update make the layer forget what it read itself.
void plat_forget_read_ahead();
// A new file of exactly that name (O_CREAT|O_EXCL, mode 0666 less umask); only its directory
// is found case-insensitively.
int plat_create_exclusive(const char* path);
// A new work file (plat_create_exclusive) registered for removal on a fatal signal, both
// while the clean-up signals are blocked, so that no signal finds it created but not yet
// registered. *registration gets the plat_register_work_path slot.
int plat_create_work(const char* path, int* registration);
// Reads up to size bytes: fewer only at the end of the file. A failure, even after some
// bytes, is -1 (a short block would pass for the end of the file).
long plat_read(int handle, void* buffer, long size);
long plat_write(int handle, const void* data, long size);
long plat_seek(int handle, int origin, long offset);   // returns the new position
bool plat_close(int handle);
bool plat_remove(const char* path);          // removes only a regular file
bool plat_rename(const char* old_path, const char* new_path); // never replaces a non-regular file
// Puts the complete work file in the place of path (which it replaces, if it exists) and
// removes the old file; path names the old or the new file at every moment. Never replaces a
// non-regular file.
bool plat_replace(const char* work_path, const char* path);
bool plat_copy_mode(const char* from_path, int to_handle);    // permission bits of from to to
PlatKind plat_kind(const char* path);
bool plat_is_writable(const char* path);     // an existing file this process may write
// The directory-relative path the layer really uses for a name: '\' becomes '/', every
// component is found case-insensitively, a final "." that names nothing is dropped.
bool plat_resolve(const char* path, char* out, int out_size);
// The file an output written to path really replaces: the resolved path, or the target of a
// symbolic link, so that writing through a link keeps the link.
bool plat_output_target(const char* path, char* out, int out_size);
bool plat_is_symlink(const char* path);
// A work-file name in the directory of path (a hidden name unique to this process).
bool plat_work_name(const char* path, char* out, int out_size);
int plat_register_work_path(const char* path);   // slot for plat_unregister, or -1 (path as used)
void plat_unregister_work_path(int slot);

// ---- Directory search ----
// Finds the entries of the directory part of pattern whose names match its last component
// (wild cards '*' and '?', case-insensitive). Hidden entries and directories are skipped
// unless wanted. Returns false when nothing matches (find is then empty; last_error
// ENOENT) or when the directory cannot be read (last_error says why, ENOMEM included).
bool plat_find_first(PlatFind* find, const char* pattern, int wanted);
const PlatFindEntry* plat_find_next(PlatFind* find);   // nullptr after the last match
void plat_find_close(PlatFind* find);
bool plat_match_pattern(const char* pattern, const char* name);
// The entry that a search for path would hand out first, without listing a directory when
// the name exists as written: one stat then (an entry spelt exactly as asked wins);
// otherwise the first case-insensitive match in byte order of the stored names. False when
// nothing matches (last_error ENOENT), or when a directory or an entry cannot be read
// (last_error says why).
bool plat_find_name(const char* path, int wanted, PlatFoundName* found);

// ---- Times ----
// Packs a time into the DOS format: time = seconds / 2 + minutes * 32 + hours * 2048;
// date = day + month * 32 + (year - 1980) * 512; local time or UTC.
void plat_pack_dos_time(int64_t when, bool local, uint16_t* date, uint16_t* time);
bool plat_now(int64_t* when);                // false when the system gives no time

// ---- Processes and environment ----
// Runs the program's own executable with argv (argv[0] the invocation name) and the
// environment envp, and waits. Returns 0 and the child's exit code in *exit_code
// (PLAT_CHILD_SIGNALLED when a signal ended it), or the errno of the failed start.
int plat_run_child(char* const argv[], char* const envp[], int* exit_code);
char* const* plat_environment();             // the process's environment, "NAME=VALUE" entries
// The size the process's stack may grow to (the soft stack limit), or PLAT_STACK_DEFAULT
// when there is no limit or it cannot be read.
size_t plat_stack_size();
const char* plat_getenv(const char* name);   // nullptr when not set
int plat_process_id();

// ---- Fault injection (test programs) ----
// Arms the fault: the n-th call of kind fails with error (or, with a signal, that signal is
// raised just before it), and so do the count - 1 calls of that kind after it; n 0
// disarms. Resets every call count.
void plat_fault_arm(int kind, long n, int error, int signal, long count = 1);
