// Memory helpers: every allocation of the compiler goes through them, the C++ containers'
// too (operator new is replaced here). They never return failure: running out of memory
// reports "Out of Memory" (fatal) and ends the run through the normal shut-down. Test
// programs can make an allocation fail on purpose (MemState); the program never does.
#pragma once
#include <cstddef>

// Fault injection, for test programs only: every allocation is counted, and the fail_at-th
// one (or, with fail_after, every one from it on) fails as if memory had run out.
struct MemState {
    long allocations;   // allocations asked for since the last mem_fault_arm
    long fail_at;       // the allocation (from 1) that fails; 0: none fails
    bool fail_after;    // every allocation after fail_at fails too
};
extern MemState mem_state;

// Returns a new zero-filled block; nullptr for size 0; a negative size is "Out of Memory".
// While the editor's executable is written, where no message ends the run, a failure is
// reported as a warning and gives nullptr (the burn-in then fails).
void* mem_allocate(long size);
// Releases a block of mem_allocate; an empty block (nullptr) is ignored.
void mem_release(long size, void* block);
// Grows or shrinks a block, keeping its contents; the new bytes are zero.
void* mem_resize(long new_size, long old_size, void* block);
// A counted calloc that reports nothing: nullptr when memory ran out, for callers that
// report it their own way (the hash table's assertion, the code buffer that shrinks).
// Released with mem_release (or free).
void* mem_try_calloc(size_t count, size_t size);
// "Out of Memory", and the end of the run, in every report mode. The report allocates
// nothing, so it works when memory is really gone.
[[noreturn]] void mem_out_of_memory();

// Counts from 0 again and makes allocation n fail (and, with every_after, all later ones);
// n 0 disarms.
void mem_fault_arm(long n, bool every_after);
