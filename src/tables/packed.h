// The packed text format of the compiled file (the raw "$" lines, help and data
// definitions): an entry count and a table of the most frequent byte values, then each
// entry in 4-bit units. The output module packs; the definitions cut their lines to fit.
#pragma once

constexpr int PACKED_TABLE_SIZE = 14;   // byte values with a one-unit code
constexpr int PACKED_HEADER_SIZE = 16;  // entry count and code table
constexpr int PACKED_MAX_ENTRY = 255;   // the length is stored in one byte (two units)
constexpr int PACKED_ESCAPE = 14;       // unit: a literal byte follows as two units
constexpr int PACKED_RUN = 15;          // unit: a run count and a symbol follow
constexpr int PACKED_MAX_RUN = 17;
