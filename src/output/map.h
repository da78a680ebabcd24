// The map file (-m): the header after the first token, one line per finished procedure,
// binary block, key definition, command map, menu, help and data definition, the byte
// totals per kind, and the summary the driver writes at the end. The compiling modules, in
// layers below, call these entry points through their hooks (drv_connect_hooks) as they
// finish each thing; the text goes to the map file's slot.
#pragma once

#include <cstdint>
#include <string>

constexpr int MAP_KIND_COUNT = 11;        // the symbol kinds 0 to 10
constexpr int MAP_LABEL_WIDTH = 9;        // "Proc:    ", "Variable:"
constexpr int MAP_NAME_WIDTH = 32;        // a shorter name is padded with blanks up to this
constexpr int MAP_NAME_MAX = 65;          // a longer name is shown as "..." and its tail
constexpr int MAP_NAME_TAIL = 62;         // characters of a long name's tail
constexpr int MAP_NUMBER_WIDTH = 8;       // the Code and Stack columns

struct MapState {
    uint16_t totals[MAP_KIND_COUNT];  // bytes per kind; unsigned 16-bit, wraps at 65536
    bool in_summary[MAP_KIND_COUNT];  // the kind has a summary line
};
extern MapState map_state;

// Resets every total to 0 and the summary flags to their start values.
void map_init();

// The file header ("Map file of: " and the column heading).
void map_header();
// One line: kind label, name, size and frame size; adds size to the kind's total.
void map_line(int32_t frame_size, int32_t size, const char* name, int32_t kind);
// Adds bytes to a kind's total without a line (global variables, key-assignment bodies).
void map_add(int32_t kind, int32_t bytes);
// Sets a kind's total (the publics area: the bytes it uses).
void map_set_total(int32_t kind, int32_t bytes);
// The summary of the totals, written by the driver after the compilation.
void map_summary();

// The texts as written: one line for a name (public: a "*" after the label), and the
// summary from the current totals (with the "CmdMap:  " line when internal is set).
std::string map_line_text(int32_t frame_size, int32_t size, const char* name, int32_t kind,
                          bool is_public);
std::string map_summary_text(bool internal);
