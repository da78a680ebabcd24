// The compiled macro file: its 50-byte header, the block table, the order of the blocks,
// the packed text format of raw "$" lines and of help and data definitions, and the
// output stage that the driver runs after everything else is final.
#pragma once

#include <cstdint>
#include <vector>

#include "sections/cfgarea.h"
#include "tables/packed.h"

// ---- Compiled-file header ----
constexpr int COMPILED_HEADER_SIZE = 50;
constexpr int HDR_ENTRY_POINTS = 10;  // four signed 32-bit code addresses
constexpr int HDR_BLOCK_TABLE = 26;   // three (16-bit size, 32-bit offset) entries
constexpr int HDR_RAW_TOTAL = 44;     // 16-bit: first raw line plus packed raw-line block
constexpr int HDR_RAW_FIRST = 46;     // 16-bit: first raw line
constexpr int BLOCK_ENTRY_SIZE = 6;
constexpr int MAX_BLOCK_SIZE = 0xFFFF;  // a block size and the raw text size are 16-bit fields

// A key data area of its count word and one empty top-level table holds no key: the
// file carries it as an empty block.
constexpr int EMPTY_KEY_DATA_SIZE = 10;

enum OutBlock { BLOCK_KEY_DATA, BLOCK_PUBLICS, BLOCK_CODE, BLOCK_COUNT };

// One block-table entry: size in bytes and offset from the first byte of the key data block.
struct BlockEntry {
    int size;
    int32_t offset;
};

// Everything the compiled file is made of, gathered from the modules that own each part.
struct OutParts {
    int32_t entry_points[ENTRY_POINT_COUNT];  // Main, WhenLoaded, WhenPurged, MainMenu
    const uint8_t* key_data;                  // the key data area
    int key_data_length;
    const uint8_t* publics;                   // the publics area
    int publics_length;
    const uint8_t* code;                      // the code image
    int code_length;
    const uint8_t* first_raw_line;            // text of the first "$" line
    int first_raw_length;
    const uint8_t* raw_lines;                 // later "$" lines: 16-bit length, characters
    int raw_lines_length;
    int32_t key_assignments_offset;           // "KeyAssignments" packed text, or NO_ADDRESS
    int32_t prompt_keys_offset;               // "PromptKeys" key table, or NO_ADDRESS
    bool burn_in;                             // the result is installed into the editor
    bool config_compiled;                     // the file starts with the configuration area
};

// One stretch of bytes written as one block write.
struct OutPiece {
    const uint8_t* data;
    int size;
};
constexpr int OUT_MAX_PIECES = 6;

// ---- Raw text: the "$" lines of the source ----
constexpr int RAW_FIRST_LINE_MAX = 256;  // the first line is stored on its own, unpacked

struct OutState {
    uint8_t first_raw[RAW_FIRST_LINE_MAX];  // text of the first "$" line
    int first_raw_length;
    bool has_first_raw;                      // a "$" line was seen
    std::vector<uint8_t> raw_lines;          // later lines: 16-bit length, then the characters
    int32_t key_assignments;                 // packed text of "KeyAssignments", or NO_ADDRESS

    uint8_t header[COMPILED_HEADER_SIZE];  // the compiled-file header being filled
    BlockEntry blocks[BLOCK_COUNT];        // the block table of the last layout
    std::vector<uint8_t> packed_raw;       // the raw-line block in packed form
    OutPiece pieces[OUT_MAX_PIECES];       // the file in writing order
    int piece_count;
};
extern OutState out_state;

void out_init();

// Keeps a "$" line for the file: the first on its own (at most RAW_FIRST_LINE_MAX
// characters), each later one in the raw-line block (at most PACKED_MAX_ENTRY, the most a
// packed entry holds). Returns false when the line was cut to fit, for the caller to report.
bool out_add_raw_line(const char* text, int length);

// Records where the packed text of the help definition "KeyAssignments" lies.
void out_set_key_assignments(int32_t offset);

// The output stage, run last by the driver: writes the compiled macro file (or hands the
// interface to the installation) unless an error was reported during the run.
void out_write_result();

// Writes the compiled macro file of these parts through the file module.
void out_write_compiled(const OutParts& parts);

// The parts of this compilation, from the modules that own them.
OutParts out_gather_parts();

// Packs a list of entries (each a 16-bit length and that many bytes) into `packed`;
// returns the greatest entry length. An empty list packs to nothing. Entries longer than
// PACKED_MAX_ENTRY keep their first PACKED_MAX_ENTRY bytes.
int out_pack_texts(const uint8_t* list, int list_size, std::vector<uint8_t>* packed);

// Computes the block table from the parts' sizes and copies it into both headers; pad
// aligns the code image to 16 bytes for an installed interface (built-in macro source only).
void out_layout_blocks(const OutParts& parts, bool pad);

// Fills both headers for the parts: signature, block table, entry points, text offsets.
void out_prepare_headers(const OutParts& parts);

// Lays the file out as pieces in writing order, after out_prepare_headers: packs the raw
// lines and sets the kind byte and the raw-text sizes. Returns false, laying out nothing,
// when the raw text does not fit its 16-bit size field.
bool out_compose_compiled(const OutParts& parts);
