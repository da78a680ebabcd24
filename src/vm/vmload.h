// Loading a compiled macro file for the machine: the shared reader checks and reads it,
// and the loader keeps what running it needs -- a writable copy of the code image, the
// configuration area (the file's, or the compiler's initial settings when the file carries
// none), the names of its bodies -- and finds the body a key is bound to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vm/vm.h"

// Reads the bytes of a compiled macro file into `image`. False with a message when the
// file is not a well-formed compiled macro file.
bool vmload_image(const std::vector<uint8_t>& bytes, VmImage* image, std::string* error);

// The settings of a configuration area in their initial state (the interface header is 0).
std::vector<uint8_t> vmload_initial_config();

// The value the top-level key table stores for a key, or for a sequence of two keys
// (second != 0): a command number below 256, else a code offset plus 256. False when the
// key is not assigned.
bool vmload_find_key(const VmImage& image, int32_t first, int32_t second, uint32_t* value);
