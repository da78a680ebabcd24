// The built-in macro source: the code image and the key data area written as a C source
// (the initialised variable `bind_stuff`) and a C header (its type `BindStuff`), with one
// member per public symbol and per key definition, for the editor's own build (-a). The
// driver calls csrc_write after the compilation instead of writing a compiled file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int CSRC_BYTES_PER_LINE = 12;   // a byte line is complete after 12 bytes

// One member of the structure after the base member: its name and where its bytes start.
struct CsrcMember {
    const char* name;
    int32_t start;   // code offset, or offset into the key data area
};

// What the two files are made of.
struct CsrcInput {
    const uint8_t* code;
    int32_t code_length;
    std::vector<CsrcMember> code_members;  // public symbols, by increasing start
    const uint8_t* key_data;
    int32_t key_length;                     // the key data block's size (0 for an empty area)
    std::vector<CsrcMember> key_members;   // key definitions, by increasing start
};

struct CsrcState {
    std::string source;  // text of the C source being built
    std::string header;  // text of the C header being built
    std::string line;    // the byte line being filled
    int line_bytes;      // bytes in it
};
extern CsrcState csrc_state;

void csrc_init();

// The members of this compilation: public symbols and key definitions whose addresses are
// known, from the global scope in declaration order, sorted by where they start (so that
// every byte lies in exactly one member, and no member has a negative size).
CsrcInput csrc_gather_input();

// Builds the texts of both files into csrc_state.source and csrc_state.header.
void csrc_compose(const CsrcInput& input);

// Writes the C source (the output name) and the header (the header name); nothing is
// written after an error was reported.
void csrc_write();
