// The inspector's reader: turns the bytes of a compiled macro file (or of a configuration
// area, an interface image or a debugger block) into a readable listing. It never trusts
// the file: every size and offset is checked before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DumpOptions {
    bool all_settings;  // list every setting, not only those that differ from the initial image
};

// Writes the listing of a file's bytes into `listing`. Returns false when the file is
// not a well-formed file of a known kind; `error` then says what is wrong and `listing`
// holds what was read before the fault.
bool dump_file(const uint8_t* bytes, size_t size, const DumpOptions& options,
               std::string* listing, std::string* error);

// Decodes a packed text of exactly `size` bytes into its entries. Returns false with a
// message when the bytes are not a packed text.
bool dump_unpack_texts(const uint8_t* bytes, size_t size, std::vector<std::string>* entries,
                       std::string* error);

// Disassembles a code image; `seeds` are the offsets known to start code (entry points,
// publics, key bodies). Everything not reached from them is listed as data.
void dump_code(const uint8_t* code, size_t size, const std::vector<uint32_t>& seeds,
               const std::vector<std::string>& seed_names, std::string* listing);
