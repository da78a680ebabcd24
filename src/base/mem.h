// Memory helpers: every allocation of the compiler goes through them. They never return
// failure: running out of memory reports "Out of Memory" (fatal) and ends the run.
#pragma once
#include <cstddef>

// Returns a new zero-filled block; nullptr for size 0; a negative size is "Out of Memory".
void* mem_allocate(long size);
// Releases a block of mem_allocate; an empty block (nullptr) is ignored.
void mem_release(long size, void* block);
// Grows or shrinks a block, keeping its contents; the new bytes are zero.
void* mem_resize(long new_size, long old_size, void* block);
