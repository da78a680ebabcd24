// The include scanner: each block of a source, as it is read, is searched for lines of the
// form `#include "name"` (or `#include ["name"]`), and each name found is read ahead
// (file_read_ahead) while the compiler still works on the text before it. Only a hint: a
// line it does not understand is simply not read ahead, and a name read ahead in vain (in
// skipped text, say) costs a worker's read and nothing else.
#pragma once
#include <cstddef>
#include <string_view>

#include "base/file.h"

constexpr int INCSCAN_CARRY = 512;   // the start of a line cut by a block end that is kept;
                                     // a longer one is not read ahead

// What a line names: the name as written, and whether it stands in brackets (a file in
// the main source's directory).
struct IncscanName {
    std::string_view name;   // points into the line
    bool bracketed;
};

// The start of a line that a block ended in, for the next block of the same source.
struct IncscanCarry {
    char text[INCSCAN_CARRY];
    int length;
    bool skip;               // the cut line cannot be an include line: the next block's
                             // first line is passed over
};

struct IncscanState {
    IncscanCarry carry[FILE_SLOTS];   // by the slot of the source being read
    bool asked;                       // the block being scanned asked for a read-ahead
};
extern IncscanState incscan_state;

// Whether one line (without its line end) is an include line, and the name it gives.
bool incscan_line(const char* line, size_t size, IncscanName* found);
// The file hook of a block read (FileHooks::block_read): true when it asked for a read-ahead.
bool incscan_block(int slot, const unsigned char* bytes, long size, bool first, bool last);
