// The read-ahead of sources: the request queue, the workers that read its paths, the files
// kept for the compiler and the memory handles it reads them through. The compiler's thread
// and the workers hand entries over through atomic states and sleep on futexes: no lock is
// taken, so neither side ever waits for the other except for a file a worker is reading.
// The workers call the system directly, not through the counted calls of plat.cpp (which
// tests count, and which are never used while this module is), and take memory from
// malloc, never from the memory module (whose failure ends the process).
#include "platform/prefetch.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

// Zero at load: nothing is written (and no page touched) before the first request.
constinit PrefetchState prefetch_state{};
// A worker may still use the record while exit() runs the destructors of static objects.
static_assert(std::is_trivially_destructible_v<PrefetchState>);

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
static_assert(sizeof(std::atomic<unsigned>) == sizeof(int) && std::atomic<unsigned>::is_always_lock_free);

// How long the compiler spins for a file a worker is reading before it sleeps: reading one
// takes a few microseconds, and a thread put to sleep takes longer than that to wake.
constexpr long long WAIT_SPIN_NANOSECONDS = 50000;
// How long a worker without work spins before it sleeps: requests come in bursts, one for
// each include line of a block read, and waking a sleeping worker costs the compiler a
// system call and the worker tens of microseconds. Longer spins won no time on 400
// includes (300 µs: 1.78-1.82 ms a run, 50 µs: 1.68-1.75 ms) and burn a CPU that a
// parallel build gives to other compilations.
constexpr long long IDLE_SPIN_NANOSECONDS = 50000;
// Requests a worker skips when the compiler had to take one back (see take_back).
constexpr unsigned CATCH_UP_LEAD = 8;
constexpr int MORE_BITS = 4;   // a worker's start argument: workers it starts, then generation
static_assert(PREFETCH_WORKERS < (1 << MORE_BITS));

// ---- Futexes, spinning ----

template <typename T>
static void futex_wait(std::atomic<T>* word, T expected) {
    syscall(SYS_futex, reinterpret_cast<int*>(word), FUTEX_WAIT_PRIVATE, int(expected), nullptr, nullptr, 0);
}

template <typename T>
static void futex_wake(std::atomic<T>* word, int count) {
    syscall(SYS_futex, reinterpret_cast<int*>(word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

static void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

static long long now_nanoseconds() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Spins until done() or for about that long; whether done() came true.
template <typename Done>
static bool spin_until(Done done, long long nanoseconds) {
    long long until = 0;
    for (int spin = 0;; spin++) {
        if (done()) return true;
        if (spin % 64 == 0) {
            long long now = now_nanoseconds();
            if (until == 0) until = now + nanoseconds;
            else if (now > until) return false;
        }
        cpu_relax();
    }
}

// Wakes the workers that went to sleep since the last wake, after the compiler changed
// what they wait for (queued or generation, stored before). A worker counts its sleep
// before it looks at those again: either it sees the change, or this sees its count.
static void wake_sleepers() {
    PrefetchState& s = prefetch_state;
    unsigned sleeps = s.sleeps.load();
    if (sleeps == s.sleeps_woken) return;
    int count = int(sleeps - s.sleeps_woken);
    s.sleeps_woken = sleeps;
    s.signal.fetch_add(1);   // a worker about to sleep on the old value does not
    futex_wake(&s.signal, count);
}

// ---- The workers ----

static PrefetchEntry& entry(int n) { return prefetch_state.entries[n]; }

// What the compiler's open of a source does, and then its reads: the file must open with
// the same flags, be regular, and read to its end; false leaves the compiler to do it all
// again itself and report what it finds.
static bool read_whole(const char* path, unsigned char** bytes, long* size) {
    std::atomic<long>& kept = prefetch_state.bytes_kept;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= PREFETCH_FILE_MAX;
    long room = ok ? long(st.st_size) + 1 : 0;   // one more: a file that grew does not fit
    if (ok && kept.fetch_add(room) + room > PREFETCH_BYTES_MAX) {
        kept -= room;
        ok = false;
    }
    // Room for the link of the list of given-back bytes, also for an empty file.
    size_t allocated = room < long(sizeof(void*)) ? sizeof(void*) : size_t(room);
    unsigned char* buffer = ok ? (unsigned char*)malloc(allocated) : nullptr;
    ssize_t n = buffer ? read(fd, buffer, size_t(room)) : -1;
    close(fd);
    // Less than asked is the end of a regular file, as for the compiler's own reads.
    if (n < 0 || n == room) {
        free(buffer);
        if (ok) kept -= room;
        return false;
    }
    kept -= room - n;
    *bytes = buffer;
    *size = long(n);
    return true;
}

// Frees the bytes the compiler is done with. Freeing them on the compiler's thread would
// take the lock of the worker's malloc arena they came from, each time.
static void free_given_back() {
    if (!prefetch_state.given_back.load(std::memory_order_relaxed)) return;
    void* p = prefetch_state.given_back.exchange(nullptr, std::memory_order_acquire);
    while (p) {
        void* next = *(void**)p;
        free(p);
        p = next;
    }
}

// The next queued entry, waiting while there is none; PREFETCH_NONE once the workers of
// this generation are retired.
static int take_request(unsigned generation) {
    PrefetchState& s = prefetch_state;
    for (;;) {
        unsigned signal = s.signal.load();
        if (s.generation.load() != generation) return PREFETCH_NONE;
        unsigned taken = s.taken.load(std::memory_order_acquire);
        unsigned queued = s.queued.load(std::memory_order_acquire);
        if (taken == queued) {
            free_given_back();
            auto moved = [&] {
                return s.queued.load(std::memory_order_relaxed) != queued ||
                       s.signal.load(std::memory_order_relaxed) != signal;
            };
            if (spin_until(moved, IDLE_SPIN_NANOSECONDS)) continue;
            s.sleeps.fetch_add(1);
            if (s.queued.load() != queued || s.generation.load() != generation) continue;
            futex_wait(&s.signal, signal);   // returns at once if signal moved meanwhile
            continue;
        }
        // Read before the request is claimed: once it is, the compiler may reuse its place.
        int n = s.queue[taken % PREFETCH_QUEUE].load(std::memory_order_relaxed);
        if (!s.taken.compare_exchange_weak(taken, taken + 1, std::memory_order_acq_rel)) continue;
        return n;
    }
}

static bool start_worker(unsigned generation, int more);

static void* worker_main(void* arg) {
    PrefetchState& s = prefetch_state;
    unsigned generation = unsigned(uintptr_t(arg) >> MORE_BITS);
    int more = int(uintptr_t(arg) & ((1 << MORE_BITS) - 1));
    if (s.affinity_set) pthread_setaffinity_np(pthread_self(), sizeof s.affinity, &s.affinity);
    if (more > 0) start_worker(generation, more - 1);
    for (int n; (n = take_request(generation)) != PREFETCH_NONE;) {
        PrefetchEntry& e = entry(n);
        int queued = PREFETCH_QUEUED;
        if (!e.state.compare_exchange_strong(queued, PREFETCH_WORKING, std::memory_order_acq_rel))
            continue;   // taken back by the compiler
        unsigned char* bytes = nullptr;
        long size = 0;
        bool ok = read_whole(e.path, &bytes, &size);
        e.bytes = bytes;
        e.size = size;
        e.state.store(ok ? PREFETCH_READY : PREFETCH_FAILED);
        if (e.waited.load()) futex_wake(&e.state, 1);
    }
    free_given_back();
    return nullptr;
}

// Starts a thread of worker_main with a small stack, on cpus if given, with the signal
// mask of its starter: every signal blocked (the clean-up handlers run on the compiler's
// thread).
static bool create_thread(void* arg, const cpu_set_t* cpus) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, PREFETCH_STACK_SIZE);
    if (cpus) pthread_attr_setaffinity_np(&attr, sizeof *cpus, cpus);
    pthread_t thread;
    bool created = pthread_create(&thread, &attr, worker_main, arg) == 0;
    pthread_attr_destroy(&attr);
    return created;
}

// Starts a worker; more: the workers it starts in turn, so that the compiler's thread
// starts only the first.
static bool start_worker(unsigned generation, int more) {
    void* arg = (void*)((uintptr_t(generation) << MORE_BITS) | uintptr_t(more));
    // A new thread is often queued on its starter's CPU and then waits for the scheduler's
    // next tick, milliseconds: it starts on another one, and then takes the process's CPUs.
    if (prefetch_state.affinity_set) {
        cpu_set_t others = prefetch_state.affinity;
        int cpu = sched_getcpu();
        if (cpu >= 0 && cpu < CPU_SETSIZE) CPU_CLR(cpu, &others);
        if (CPU_COUNT(&others) > 0 && create_thread(arg, &others)) return true;
    }
    return create_thread(arg, nullptr);   // where the CPUs cannot be chosen, anywhere will do
}

// A forked child has none of the workers: it starts again with an empty queue and no kept
// files (what the parent kept stays allocated and unused); its open handles stay open.
static void reset_after_fork() {
    PrefetchState& s = prefetch_state;
    s.started = s.disabled = false;
    s.queued = s.taken = 0;
    s.skipped_to = 0;
    s.sleeps = 0;
    s.sleeps_woken = 0;
    s.given_back = nullptr;
    s.live = 0;
    s.free_list = PREFETCH_NONE;
    s.high_water = 0;
    for (int& c : s.chains) c = PREFETCH_NONE;
    long open = 0;
    for (const PrefetchHandle& h : s.handles)
        if (h.bytes) open += h.size;
    s.bytes_kept = open;
}

// Starts the workers of a new generation, one fewer than the CPUs the process may use at
// most: they spin while they wait, and the compiler's thread keeps a CPU of its own. False
// when not one could be started (or there is no CPU to spare).
static bool start_workers() {
    PrefetchState& s = prefetch_state;
    if (!s.fork_handler_set) pthread_atfork(nullptr, nullptr, reset_after_fork);
    s.fork_handler_set = true;
    // Read once: a worker still starting may read it while later ones are started.
    if (!s.affinity_read) s.affinity_set = sched_getaffinity(0, sizeof s.affinity, &s.affinity) == 0;
    s.affinity_read = true;
    int workers = PREFETCH_WORKERS;
    if (s.affinity_set && CPU_COUNT(&s.affinity) <= workers) workers = CPU_COUNT(&s.affinity) - 1;
    if (workers < 1) return false;
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    s.started = start_worker(s.generation.load(), workers - 1);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return s.started;
}

// ---- The compiler's side ----

static unsigned path_hash(const char* path) {
    unsigned h = 2166136261u;
    for (const unsigned char* p = (const unsigned char*)path; *p; p++) h = (h ^ *p) * 16777619u;
    return h;
}

static int* chain_of(unsigned hash) { return &prefetch_state.chains[hash % PREFETCH_BUCKETS]; }

static int new_entry() {
    PrefetchState& s = prefetch_state;
    if (s.free_list != PREFETCH_NONE) {
        int n = s.free_list;
        s.free_list = entry(n).chain_next;
        return n;
    }
    if (s.high_water == PREFETCH_ENTRIES) return PREFETCH_NONE;
    return ++s.high_water;
}

// Hands a worker's bytes to the workers to free (see free_given_back).
static void give_back(unsigned char* bytes) {
    if (!bytes) return;
    void* head = prefetch_state.given_back.load(std::memory_order_relaxed);
    do *(void**)bytes = head;
    while (!prefetch_state.given_back.compare_exchange_weak(head, bytes, std::memory_order_release,
                                                            std::memory_order_relaxed));
}

// Gives an entry back (no worker has it): out of its chain, its path and bytes released.
static void release_entry(int n) {
    PrefetchState& s = prefetch_state;
    PrefetchEntry& e = entry(n);
    int* link = chain_of(e.hash);
    while (*link != n) link = &entry(*link).chain_next;
    *link = e.chain_next;
    s.live--;
    if (e.bytes) s.bytes_kept -= e.size;
    free(e.path);
    give_back(e.bytes);
    e.path = nullptr;
    e.bytes = nullptr;
    e.state.store(PREFETCH_FREE, std::memory_order_relaxed);
    e.chain_next = s.free_list;
    s.free_list = n;
}

void prefetch_request(const char* path) {
    PrefetchState& s = prefetch_state;
    if (s.disabled) return;
    if (!s.started && !start_workers()) {
        s.disabled = true;
        return;
    }
    unsigned queued = s.queued.load(std::memory_order_relaxed);   // written only here
    unsigned taken = s.taken.load(std::memory_order_acquire);
    if (queued - taken >= PREFETCH_QUEUE) return;
    size_t size = strlen(path) + 1;
    char* copy = (char*)malloc(size);
    if (!copy) return;
    int n = new_entry();
    if (n == PREFETCH_NONE) {
        free(copy);
        return;
    }
    memcpy(copy, path, size);
    PrefetchEntry& e = entry(n);
    e.path = copy;
    e.bytes = nullptr;
    e.size = 0;
    e.hash = path_hash(copy);
    e.number = queued;
    e.waited.store(0, std::memory_order_relaxed);
    int* head = chain_of(e.hash);
    e.chain_next = *head;
    *head = n;
    s.live++;
    e.state.store(PREFETCH_QUEUED, std::memory_order_release);
    s.queue[queued % PREFETCH_QUEUE].store(n, std::memory_order_relaxed);
    s.queued.store(queued + 1);
    wake_sleepers();
}

// The oldest live request of path (chains hold the newest first), or PREFETCH_NONE.
static int find_entry(const char* path, unsigned hash) {
    int found = PREFETCH_NONE;
    for (int n = *chain_of(hash); n != PREFETCH_NONE; n = entry(n).chain_next)
        if (entry(n).hash == hash && strcmp(entry(n).path, path) == 0) found = n;
    return found;
}

// Waits until the entry's worker is done with it: spinning for a while, then asleep.
static int wait_for(PrefetchEntry& e) {
    auto done = [&] { return e.state.load(std::memory_order_acquire) != PREFETCH_WORKING; };
    if (!spin_until(done, WAIT_SPIN_NANOSECONDS)) {
        e.waited.store(1);
        while (e.state.load() == PREFETCH_WORKING) futex_wait(&e.state, int(PREFETCH_WORKING));
    }
    return e.state.load(std::memory_order_acquire);
}

// Takes an entry back from the workers: a queued one at once, one being read once read.
// A queued one means the workers are behind the compiler: they skip the next few requests
// too, which the compiler then reads itself, and so get ahead instead of racing it for
// each file. A patient compiler (tests) waits for a queued one to be read as well.
static int take_back(PrefetchEntry& e, bool patient) {
    PrefetchState& s = prefetch_state;
    // (A request the workers were made to skip stays queued: it is taken back all the same.)
    if (patient)
        while (e.state.load(std::memory_order_acquire) == PREFETCH_QUEUED && int(e.number - s.skipped_to) >= 0)
            sched_yield();
    int state = PREFETCH_QUEUED;
    if (!e.state.compare_exchange_strong(state, PREFETCH_FREE, std::memory_order_acq_rel))
        return state == PREFETCH_WORKING ? wait_for(e) : state;
    unsigned skip_to = e.number + CATCH_UP_LEAD;
    unsigned taken = s.taken.load();
    while (int(skip_to - taken) > 0 && int(s.queued.load() - skip_to) >= 0) {
        if (s.taken.compare_exchange_weak(taken, skip_to)) {
            s.skipped_to = skip_to;
            break;
        }
    }
    return PREFETCH_FREE;
}

static int free_handle() {
    for (int i = 0; i < PREFETCH_HANDLES; i++)
        if (!prefetch_state.handles[i].bytes) return i;
    return -1;
}

int prefetch_open(const char* path, bool patient) {
    PrefetchState& s = prefetch_state;
    if (s.live == 0) return -1;
    int slot = free_handle();
    if (slot < 0) return -1;
    int n = find_entry(path, path_hash(path));
    if (n == PREFETCH_NONE) return -1;
    PrefetchEntry& e = entry(n);
    int handle = -1;
    if (take_back(e, patient) == PREFETCH_READY) {
        // The bytes go to the handle; they stay counted in bytes_kept until it is closed.
        PrefetchHandle& h = s.handles[slot];
        h.bytes = e.bytes;
        h.size = e.size;
        h.position = 0;
        e.bytes = nullptr;
        handle = PREFETCH_HANDLE_BASE + slot;
    }
    release_entry(n);
    return handle;
}

long prefetch_read(int handle, void* buffer, long size) {
    PrefetchHandle& h = prefetch_state.handles[handle - PREFETCH_HANDLE_BASE];
    long left = h.position < h.size ? h.size - h.position : 0;
    long n = size < left ? size : left;
    if (n > 0) memcpy(buffer, h.bytes + h.position, size_t(n));
    h.position += n;
    return n;
}

long prefetch_peek(int handle, long offset, void* buffer, long size) {
    const PrefetchHandle& h = prefetch_state.handles[handle - PREFETCH_HANDLE_BASE];
    long left = offset >= 0 && offset < h.size ? h.size - offset : 0;
    long n = size < left ? size : left;
    if (n > 0) memcpy(buffer, h.bytes + offset, size_t(n));
    return n;
}

long prefetch_seek(int handle, int whence, long offset, int* error) {
    PrefetchHandle& h = prefetch_state.handles[handle - PREFETCH_HANDLE_BASE];
    long base = whence == SEEK_CUR ? h.position : whence == SEEK_END ? h.size : 0;
    if (offset < 0 && base + offset < 0) {
        *error = EINVAL;
        return -1;
    }
    if (offset > 0 && base > LONG_MAX - offset) {
        *error = EOVERFLOW;
        return -1;
    }
    h.position = base + offset;
    return h.position;
}

void prefetch_close(int handle) {
    PrefetchHandle& h = prefetch_state.handles[handle - PREFETCH_HANDLE_BASE];
    prefetch_state.bytes_kept -= h.size;
    give_back(h.bytes);
    h.bytes = nullptr;
    h.size = h.position = 0;
}

void prefetch_drop(bool requests_too) {
    PrefetchState& s = prefetch_state;
    for (int i = 0; i < PREFETCH_BUCKETS && s.live > 0; i++) {
        int* link = &s.chains[i];
        while (*link != PREFETCH_NONE) {
            int n = *link;
            PrefetchEntry& e = entry(n);
            // A request no worker has opened yet sees the files as they are from now on.
            if (!requests_too && e.state.load(std::memory_order_acquire) == PREFETCH_QUEUED) {
                link = &e.chain_next;
                continue;
            }
            take_back(e, false);
            release_entry(n);
        }
    }
}

void prefetch_retire() {
    PrefetchState& s = prefetch_state;
    prefetch_drop(true);
    if (!s.started) return;
    s.started = false;
    s.generation.fetch_add(1);
    wake_sleepers();
}
