// Sources read ahead on worker threads: the open, the regular-file check and the read of a
// file the compiler is about to include are done while it still compiles the text before,
// and the bytes wait here until the compiler opens the file, which then reads them from a
// handle backed by memory. Only plat.cpp calls this module; what it serves is exactly what
// the compiler's own open and reads of that file would have given (see plat_open_source).
#pragma once
#include <sched.h>

#include <atomic>
#include <cstddef>

// Workers started at the first request. One falls behind a compiler that does little more
// per include than the four system calls of reading it; two stay ahead; more only contend
// for the same directory and descriptor table, and cost more to start and end. (400
// includes against the same text in one file, 15 cores: 1.5-1.6 times as long with one
// worker, 1.3-1.4 with two, 1.3-1.45 with three, 1.5 with four.)
constexpr int PREFETCH_WORKERS = 2;
constexpr size_t PREFETCH_STACK_SIZE = 64 * 1024;   // a worker needs a few hundred bytes
constexpr long PREFETCH_FILE_MAX = 1L << 20;        // larger files are read by the compiler
constexpr long PREFETCH_BYTES_MAX = 16L << 20;      // bytes kept at once; past it: not kept
constexpr int PREFETCH_ENTRIES = 1024;              // requests alive at once; more are dropped
constexpr unsigned PREFETCH_QUEUE = 1024;           // requests not yet taken by a worker
constexpr int PREFETCH_BUCKETS = 1024;              // hash chains of the requests by path
constexpr int PREFETCH_HANDLES = 32;                // memory handles open at once
// Memory handles are numbered from here, far above any descriptor the kernel gives out
// (it gives the lowest free one, and reaching this many needs that many open files).
constexpr int PREFETCH_HANDLE_BASE = 0x40000000;
constexpr int PREFETCH_NONE = 0;                    // "no entry": entry numbers start at 1

// An entry's state, which the compiler and the workers hand over by atomic exchanges.
enum PrefetchEntryState : int {
    PREFETCH_FREE,       // the compiler's, not in use or taken back
    PREFETCH_QUEUED,     // waiting for a worker; the compiler may still take it back
    PREFETCH_WORKING,    // a worker reads it; path stays as it is, bytes are the worker's
    PREFETCH_READY,      // bytes and size are set: the compiler's again
    PREFETCH_FAILED,     // the worker could not read it: the compiler's again
};

// One request: a path and, once read, its bytes. Entries are numbered from 1.
struct alignas(64) PrefetchEntry {   // a cache line each: neighbours change hands apart
    std::atomic<int> state;     // PrefetchEntryState (also the word a waiting compiler sleeps on)
    std::atomic<int> waited;    // the compiler sleeps on state: the worker wakes it
    char* path;                 // malloc'ed; as the compiler will open it, '\' already '/'
    unsigned char* bytes;       // malloc'ed, READY only
    long size;                  // bytes in bytes
    // The compiler's alone:
    unsigned hash;              // of path
    unsigned number;            // of its request (PrefetchState::queued)
    int chain_next;             // next entry of the same hash chain; also the free list
};

// A memory handle: a read-only source whose bytes came from a worker.
struct PrefetchHandle {
    unsigned char* bytes;       // malloc'ed; nullptr while the handle is free
    long size;
    long position;              // of the next read
};

// The module's record. The workers share only the atomic fields and the entries they were
// handed; the hash chains, the free list and the handles are the compiler's thread's.
// Every field is trivially destructible: a worker may still use the record while exit()
// runs.
struct PrefetchState {
    bool disabled;              // none could be started: requests are ignored
    bool fork_handler_set;      // reset_after_fork is registered (once per process)
    bool affinity_read;         // affinity was asked for (once per process)
    bool affinity_set;          // affinity holds the process's CPUs
    cpu_set_t affinity;         // the CPUs the workers run on, once started
    // Requests are numbered as they are queued; workers take them in that order. The
    // fields that one side writes and the other reads often have cache lines of their own.
    alignas(64) std::atomic<unsigned> queued;   // requests queued so far (the compiler's)
    alignas(64) std::atomic<unsigned> taken;    // requests taken by a worker (or skipped) so far
    alignas(64) std::atomic<unsigned> signal;   // moved by the compiler to wake workers asleep on it
    std::atomic<unsigned> generation;           // workers of an older generation stop
    alignas(64) std::atomic<unsigned> sleeps;   // times a worker went to sleep on `signal`
    alignas(64) std::atomic<void*> given_back;  // bytes the compiler is done with, for a worker
                                                // to free; each block's first word links on
    alignas(64) std::atomic<long> bytes_kept;   // bytes of read entries and open handles, and
                                                // reserved
    alignas(64) std::atomic<int> queue[PREFETCH_QUEUE];   // entry of request n at n % PREFETCH_QUEUE
    // The compiler's alone:
    alignas(64) bool started;                   // the workers were started
    int live;                   // entries in the hash chains
    int free_list;              // released entries for reuse
    int high_water;             // entries above it were never used (their pages never touched)
    unsigned skipped_to;        // the workers were last made to skip the requests below it
    unsigned sleeps_woken;      // sleeps counted when the compiler last woke the workers
    int chains[PREFETCH_BUCKETS];
    PrefetchEntry entries[PREFETCH_ENTRIES + 1];   // [0] unused
    PrefetchHandle handles[PREFETCH_HANDLES];
};
extern PrefetchState prefetch_state;

// Queues a path for a worker to read (starting the workers the first time). Nothing
// happens when the request cannot be kept; the compiler then reads the file itself.
void prefetch_request(const char* path);
// The memory handle of a read path, or -1: the compiler then opens the path itself. A
// request still queued is taken back (waited for too when patient); one a worker is
// reading is waited for.
int prefetch_open(const char* path, bool patient);
inline bool prefetch_is_handle(int handle) {
    return handle >= PREFETCH_HANDLE_BASE && handle < PREFETCH_HANDLE_BASE + PREFETCH_HANDLES;
}
// Reads and seeks on a memory handle, as read and lseek on the file would; -1 with the
// errno in *error when lseek would fail.
long prefetch_read(int handle, void* buffer, long size);
long prefetch_peek(int handle, long offset, void* buffer, long size);   // position unmoved
long prefetch_seek(int handle, int whence, long offset, int* error);
void prefetch_close(int handle);
// Forgets every kept file, and with requests_too every request (open handles stay as they
// are): the files may have changed. A file a worker is reading is waited for. A request no
// worker has opened yet is read as the files are from then on: it may stay.
void prefetch_drop(bool requests_too);
// Forgets everything and stops the workers (a later request starts new ones): no more
// sources are read for now, and a process that ends without workers ends sooner.
void prefetch_retire();
