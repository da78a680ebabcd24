// The operating-system layer: files by path and handle, directory search, file times,
// child processes, the console streams, environment, and the one way the process ends.
// Nothing else in the tree calls the C library's file, directory, time or process
// functions. Paths may use '\' or '/'; names are matched case-insensitively (ASCII).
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

// Directory-search attributes, as the compiler's callers name them.
constexpr int PLAT_ATTR_HIDDEN = 0x02;     // names starting with "."
constexpr int PLAT_ATTR_DIRECTORY = 0x10;  // directories

// What a path names (after case-insensitive resolution).
enum PlatKind { PLAT_KIND_NONE, PLAT_KIND_REGULAR, PLAT_KIND_DIRECTORY, PLAT_KIND_OTHER };

// Seek origins.
enum PlatSeek { PLAT_SEEK_SET = 0, PLAT_SEEK_CUR = 1, PLAT_SEEK_END = 2 };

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

struct PlatState {
    PlatExitHook exit_hook;    // set: plat_exit calls it instead of ending the process
    PlatWriteHook write_hook;  // set: console output goes here instead of standard output
    PlatWriteHook error_hook;  // set: standard-error output goes here instead
    const char* input_text;    // set: console input lines are read from this text
    int stdout_tty;            // -1: ask isatty(1); 0 or 1: the answer tests want
    int last_error;            // errno of the last failed call of this layer
    const char* argv0;         // the invocation name, for finding the executable
    // The program's own executable, for child compilations: found when the first child
    // starts ("" until then, or when it cannot be found).
    char self_path[PLAT_PATH_SIZE];
    // Work files removed by the fatal-signal handler; a slot is used while its flag is 1
    // (its path is written only then: a run that stages no output touches none of them).
    char work_paths[PLAT_WORK_PATHS][PLAT_PATH_SIZE];
    volatile int work_used[PLAT_WORK_PATHS];
    PlatListing listings[PLAT_LISTINGS];
    uint64_t regular_handles[PLAT_TRACKED_HANDLES / 64];  // bit per handle opened on a regular file
    unsigned listing_clock;    // orders the listings' uses, to replace the oldest
};
extern PlatState plat_state;

// ---- Start and end ----
void plat_init(const char* argv0);   // resets the record, ignores SIGXFSZ, installs signal clean-up
[[noreturn]] void plat_exit(int code);   // flushes the console and ends (or calls exit_hook)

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
int plat_open_read(const char* path);        // read only; a directory is refused
int plat_open_update(const char* path);      // read and write an existing regular file
// A new file of exactly that name (O_CREAT|O_EXCL, mode 0666 less umask); only its directory
// is found case-insensitively.
int plat_create_exclusive(const char* path);
// Reads up to size bytes: fewer only at the end of the file (or after a failure, when
// something was read).
long plat_read(int handle, void* buffer, long size);
long plat_write(int handle, const void* data, long size);
long plat_seek(int handle, int origin, long offset);   // returns the new position
bool plat_close(int handle);
bool plat_remove(const char* path);          // removes only a regular file
bool plat_rename(const char* old_path, const char* new_path); // never replaces a non-regular file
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
int plat_register_work_path(const char* path);   // slot for plat_unregister, or -1
void plat_unregister_work_path(int slot);

// ---- Directory search ----
// Finds the entries of the directory part of pattern whose names match its last component
// (wild cards '*' and '?', case-insensitive). Hidden entries and directories are skipped
// unless wanted. Returns false when nothing matches (find is then empty).
bool plat_find_first(PlatFind* find, const char* pattern, int wanted);
const PlatFindEntry* plat_find_next(PlatFind* find);   // nullptr after the last match
void plat_find_close(PlatFind* find);
bool plat_match_pattern(const char* pattern, const char* name);
// The entry that a search for path would hand out first, without listing a directory when
// the name exists as written: one stat then (an entry spelt exactly as asked wins);
// otherwise the first case-insensitive match in byte order of the stored names. False when
// nothing matches.
bool plat_find_name(const char* path, int wanted, PlatFoundName* found);

// ---- Times ----
// Packs a time into the DOS format: time = seconds / 2 + minutes * 32 + hours * 2048;
// date = day + month * 32 + (year - 1980) * 512; local time or UTC.
void plat_pack_dos_time(int64_t when, bool local, uint16_t* date, uint16_t* time);
bool plat_now(int64_t* when);                // false when the system gives no time

// ---- Processes and environment ----
// Runs the program's own executable with argv (argv[0] the invocation name) and waits.
// Returns 0, or the errno of the failed start.
int plat_run_child(char* const argv[]);
// The size the process's stack may grow to (the soft stack limit), or PLAT_STACK_DEFAULT
// when there is no limit or it cannot be read.
size_t plat_stack_size();
const char* plat_getenv(const char* name);   // nullptr when not set
int plat_process_id();
