// The map file's entry points as the compiling modules call them: the header after the
// first token, one line per finished procedure, block or section, the byte totals per kind,
// and the summary at the end. This build has no map writer yet: the calls are in place
// and write nothing (the -m file is created and kept empty).
#pragma once

#include <cstdint>

// The file header ("Map file of: " and the column heading).
void map_header();
// One line: kind label, name, size and frame size; adds size to the kind's total.
void map_line(int32_t frame_size, int32_t size, const char* name, int32_t kind);
// Adds bytes to a kind's total without a line (global variables, key-assignment bodies).
void map_add(int32_t kind, int32_t bytes);
// The summary of the totals, written by the driver after the compilation.
void map_summary();
