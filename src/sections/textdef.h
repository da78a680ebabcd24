// Help and data definitions: named lists of text lines stored in the code image as packed
// text, a help definition behind a 10-byte header with its title, size and position. The
// top-level loop calls textdef_section; macros pass the definitions by name as code offsets.
#pragma once

#include <cstdint>
#include <vector>

struct Symbol;

inline constexpr int TEXTDEF_MAX_HEIGHT = 255;     // a help definition's height is one byte
inline constexpr const char* TEXTDEF_KEY_HELP = "KeyAssignments";  // the editor's key help

// The packed text format and the offset of the editor's key help belong to the compiled
// file's writer in the output layer; the definitions reach it through these, which the
// driver fills at start-up.
struct TextdefHooks {
    // Packs entries (each a 16-bit length and its bytes); returns the longest entry.
    int (*pack_texts)(const uint8_t* list, int list_size, std::vector<uint8_t>* packed);
    void (*set_key_assignments)(int32_t offset);   // where "KeyAssignments" lies
};
extern TextdefHooks textdef_hooks;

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
