// Memory helpers: zero-filled blocks that never come back empty-handed, the replacement of
// operator new that gives the C++ containers the same end, and the counting behind the
// allocation faults test programs inject. Exhaustion is the fatal "Out of Memory".
#include "base/mem.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/diag.h"
#include "platform/plat.h"

MemState mem_state;

void mem_fault_arm(long n, bool every_after) {
    mem_state.allocations = 0;
    mem_state.fail_at = n;
    mem_state.fail_after = every_after;
}

// Counts one allocation; true when it is one that must fail.
static bool fails_now() {
    long n = ++mem_state.allocations;
    if (mem_state.fail_at == 0 || n < mem_state.fail_at) return false;
    return n == mem_state.fail_at || mem_state.fail_after;
}

static void* try_malloc(size_t size) { return fails_now() ? nullptr : std::malloc(size ? size : 1); }

void* mem_try_calloc(size_t count, size_t size) {
    return fails_now() ? nullptr : std::calloc(count, size);
}

static void* try_realloc(void* block, size_t size) {
    return fails_now() ? nullptr : std::realloc(block, size);
}

void mem_out_of_memory() {
    // Outside the normal mode (writing into the editor) no message would end the run; a
    // caller of new cannot go on without its block, so the run ends here in every mode.
    diag_set_report_mode(REPORT_MODE_NORMAL);
    diag_out_of_memory();
    plat_exit(SEVERITY_ERROR);   // file_shutdown was already under way and returned
}

// Up to this size a block is taken from malloc and cleared here: the allocator's cache of
// small freed blocks serves malloc, never calloc. Larger blocks come from calloc, which
// gets fresh zero pages without clearing them.
static constexpr long SMALL_BLOCK_MAX = 4096;

void* mem_allocate(long size) {
    if (size == 0) return nullptr;
    void* block = nullptr;
    if (size > 0 && size <= SMALL_BLOCK_MAX) {
        block = try_malloc((size_t)size);
        // Hidden from the optimiser, which would make the pair a calloc call again.
        asm("" : "+r"(block));
        if (block) std::memset(block, 0, (size_t)size);
    } else if (size > 0) {
        block = mem_try_calloc(1, (size_t)size);
    }
    if (!block) diag_out_of_memory();
    return block;
}

void mem_release(long size, void* block) {
    if (block) std::free(block);
}

void* mem_resize(long new_size, long old_size, void* block) {
    if (new_size < 0) {
        diag_out_of_memory();
        return block;
    }
    if (new_size == 0) {
        mem_release(old_size, block);
        return nullptr;
    }
    void* grown = try_realloc(block, (size_t)new_size);
    if (!grown) {
        diag_out_of_memory();
        return block;
    }
    if (new_size > old_size) memset((char*)grown + old_size, 0, (size_t)(new_size - old_size));
    return grown;
}

// ---- operator new and delete ----
// The compiler is built without exceptions: a std::bad_alloc would abort the process and
// leave its work files. Every container allocation comes here instead and ends, when memory
// runs out, as every other allocation does.

void* operator new(std::size_t size) {
    void* block = try_malloc(size);
    if (!block) mem_out_of_memory();
    return block;
}

void* operator new[](std::size_t size) { return operator new(size); }

// The no-throw forms keep their promise: nullptr, for callers that do without the block.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return try_malloc(size); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return try_malloc(size); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
