// Memory helpers: zero-filled blocks that never come back empty-handed; exhaustion is the
// fatal "Out of Memory".
#include "base/mem.h"

#include <cstdlib>
#include <cstring>

#include "base/diag.h"

void* mem_allocate(long size) {
    if (size == 0) return nullptr;
    void* block = size > 0 ? calloc(1, (size_t)size) : nullptr;
    if (!block) diag_out_of_memory();
    return block;
}

void mem_release(long size, void* block) {
    if (block) free(block);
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
    void* grown = realloc(block, (size_t)new_size);
    if (!grown) {
        diag_out_of_memory();
        return block;
    }
    if (new_size > old_size) memset((char*)grown + old_size, 0, (size_t)(new_size - old_size));
    return grown;
}
