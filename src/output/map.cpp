// The map file: its header, one line per compiled thing with its size and frame size, the
// per-kind byte totals and the closing summary. Every text goes through the file module to
// the map file's slot (nothing is written when no map file was created); lines end in CR LF.
#include "output/map.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "base/file.h"
#include "symbols/sym.h"

MapState map_state;

// The kind labels by symbol kind, and whether the kind has a summary line at the start.
// "CmdMap:  " gets its flag from the main source's internal mode when the summary is written.
struct MapKind {
    const char* label;
    bool in_summary;
};
static constexpr MapKind MAP_KINDS[MAP_KIND_COUNT] = {
    {"Unknown: ", false},  // KIND_UNKNOWN
    {"Label:   ", false},  // KIND_LABEL
    {"Proc:    ", true},   // KIND_PROC
    {"Binary:  ", true},   // KIND_BINARY
    {"Publics: ", true},   // KIND_PUBLICS
    {"KeyDef:  ", true},   // KIND_KEYDEF
    {"CmdMap:  ", false},  // KIND_CMDMAP
    {"Menu:    ", true},   // KIND_MENU
    {"Help:    ", true},   // KIND_HELPDEF
    {"Data:    ", true},   // KIND_DATADEF
    {"Variable:", true},   // KIND_VARIABLE
};
static_assert(KIND_VARIABLE == MAP_KIND_COUNT - 1, "one label per symbol kind");

static const char* const MAP_LINE_END = "\r\n";
static const char* const MAP_HEADER_TITLE = "Map file of: ";
static const char* const MAP_COLUMN_HEADING = "Code   Stack";
constexpr int MAP_COLUMN_INDENT = 47;      // blanks before the column heading
constexpr int MAP_SUMMARY_INDENT = 25;     // blanks before the summary's title
constexpr int MAP_SUMMARY_GAP = 34;        // blanks between a label and its total
static const char* const MAP_TOTAL_LABEL = "Total";
constexpr int MAP_TOTAL_GAP = 38;          // blanks after "Total"

void map_init() {
    for (int i = 0; i < MAP_KIND_COUNT; i++) {
        map_state.totals[i] = 0;
        map_state.in_summary[i] = MAP_KINDS[i].in_summary;
    }
}

static bool valid_kind(int32_t kind) {
    assert(kind >= 0 && kind < MAP_KIND_COUNT && "map kind out of range");
    return kind >= 0 && kind < MAP_KIND_COUNT;
}

// A number right-aligned in the 8 columns of Code and Stack (decimal, blanks in front).
static void append_number(std::string* text, int32_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%*ld", MAP_NUMBER_WIDTH, long(value));
    *text += digits;
}

// ---- Lines ----

void map_header() {
    file_write_map_text(MAP_HEADER_TITLE);
    file_write_map_text(file_state.source_name);
    file_write_map_text("\r\n\r\n");
    std::string heading(MAP_COLUMN_INDENT, ' ');
    heading += MAP_COLUMN_HEADING;
    heading += MAP_LINE_END;
    file_write_map_text(heading.c_str());
}

// A name longer than the column allows keeps its tail, where names differ most.
std::string map_line_text(int32_t frame_size, int32_t size, const char* name, int32_t kind,
                          bool is_public) {
    std::string text = valid_kind(kind) ? MAP_KINDS[kind].label : MAP_KINDS[KIND_UNKNOWN].label;
    text += is_public ? '*' : ' ';
    size_t length = std::strlen(name);
    if (length > size_t(MAP_NAME_MAX)) {
        text += "...";
        text += name + (length - MAP_NAME_TAIL);
    } else {
        text += name;
        if (length < size_t(MAP_NAME_WIDTH)) text.append(MAP_NAME_WIDTH - length, ' ');
    }
    append_number(&text, size);
    append_number(&text, frame_size);
    text += MAP_LINE_END;
    return text;
}

void map_line(int32_t frame_size, int32_t size, const char* name, int32_t kind) {
    std::string text = map_line_text(frame_size, size, name, kind, sym_state.public_declaration);
    map_add(kind, size);
    file_write_map_text(text.c_str());
}

void map_add(int32_t kind, int32_t bytes) {
    if (valid_kind(kind)) map_state.totals[kind] = uint16_t(map_state.totals[kind] + bytes);
}

void map_set_total(int32_t kind, int32_t bytes) {
    if (valid_kind(kind)) map_state.totals[kind] = uint16_t(bytes);
}

// ---- Summary ----

// The grand total adds the 16-bit kind totals in a wider counter: the kinds together may
// pass 65535 (code image, key data and publics are separate areas).
std::string map_summary_text(bool internal) {
    map_state.in_summary[KIND_CMDMAP] = internal;
    std::string text = MAP_LINE_END;
    text.append(MAP_SUMMARY_INDENT, ' ');
    text += "*** Summary ***";
    text += MAP_LINE_END;
    text += MAP_LINE_END;
    int32_t grand_total = 0;
    for (int kind = 0; kind < MAP_KIND_COUNT; kind++) {
        if (!map_state.in_summary[kind]) continue;
        text += MAP_KINDS[kind].label;
        text.append(MAP_SUMMARY_GAP, ' ');
        append_number(&text, map_state.totals[kind]);
        text += MAP_LINE_END;
        grand_total += map_state.totals[kind];
    }
    text += MAP_LINE_END;
    text += MAP_TOTAL_LABEL;
    text.append(MAP_TOTAL_GAP, ' ');
    append_number(&text, grand_total);
    text += MAP_LINE_END;
    return text;
}

void map_summary() { file_write_map_text(map_summary_text(file_state.internal_mode).c_str()); }
