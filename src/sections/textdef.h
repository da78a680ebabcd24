// Help and data definitions: named lists of text lines stored in the code image as packed
// text, a help definition behind a 10-byte header with its title, size and position. The
// top-level loop calls textdef_section; macros pass the definitions by name as code offsets.
#pragma once

#include <cstdint>

struct Symbol;

inline constexpr int TEXTDEF_MAX_HEIGHT = 255;     // a help definition's height is one byte
inline constexpr const char* TEXTDEF_KEY_HELP = "KeyAssignments";  // the editor's key help

// What textdef_lines read.
struct TextdefLines {
    int32_t count;     // lines read
    int32_t longest;   // characters of the longest line as stored
};

// `helpdef` (kind 8) or `datadef` (kind 9) Name ... `end`, at its keyword.
void textdef_section(int32_t kind);
// Declares, or finds, the definition named by the current token; advances.
Symbol* textdef_declare(int32_t kind);
// The lines up to `end`, packed into the image at code_pos.
TextdefLines textdef_lines();
