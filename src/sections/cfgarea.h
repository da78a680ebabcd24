// The configuration area image (ConfigArea): the 329-byte interface header followed by
// the editor's settings, carried from the start of the program. Configuration sections
// store settings into it, the output stage fills its header and copies the signature
// from it, the interface installation writes it out.
#pragma once

#include <cstdint>

#include "tables/settings.h"

// ---- The signature that begins every compiled file, configuration area and debugger block ----
constexpr int SIGNATURE_SIZE = 10;
constexpr int SIGNATURE_SEARCH_SIZE = 7;  // 0xFF 0xFF and the five letters
constexpr int SIGNATURE_VERSION_AT = 7;   // 16-bit version number
constexpr int SIGNATURE_KIND_AT = 9;      // kind byte
constexpr uint16_t SIGNATURE_VERSION = 12411;

enum SignatureKind : uint8_t {
    KIND_COMPILED = 0,        // compiled macro file
    KIND_CONFIG_FILE = 1,     // configuration area written as a file, or heading a compiled file
    KIND_DEBUG_INFO = 4,      // macro debugger information block
    KIND_CONFIG_INITIAL = 5,  // initial image; the editor's area after an installation
    KIND_CONFIG_ALT_MARK = 254,  // the editor's area after an installation with the alternate mark
};

// ---- Interface header fields (bytes 0 to 328) ----
constexpr int INTERFACE_HEADER_SIZE = 329;
constexpr int IFH_ENTRY_POINTS = 10;      // four signed 32-bit code addresses
constexpr int IFH_BLOCK_TABLE = 26;       // three (16-bit size, 32-bit offset) entries
constexpr int IFH_KEY_ASSIGNMENTS = 50;   // signed 32-bit: packed text of "KeyAssignments"
constexpr int IFH_PROMPT_KEYS = 54;       // signed 32-bit: key table of "PromptKeys"
constexpr int IFH_EXE_LENGTH = 58;        // unsigned 32-bit: executable without an interface
constexpr int IFH_CONFIG_DATE = 62;       // DOS date of the last configuration installation
constexpr int IFH_CONFIG_TIME = 64;
constexpr int IFH_INTERFACE_DATE = 66;    // DOS date of the last interface installation
constexpr int IFH_INTERFACE_TIME = 68;
constexpr int IFH_IMAGE_LENGTH = 70;      // unsigned 32-bit: appended interface image
constexpr int IFH_SOURCE_NAME = 74;       // NUL-terminated interface source name
constexpr int IFH_SOURCE_NAME_SIZE = 255;
static_assert(IFH_SOURCE_NAME + IFH_SOURCE_NAME_SIZE == INTERFACE_HEADER_SIZE);

constexpr int ENTRY_POINT_COUNT = 4;      // Main, WhenLoaded, WhenPurged, MainMenu
constexpr int32_t NO_ADDRESS = -1;        // an entry point or text that does not exist

struct CfgAreaState {
    uint8_t area[CONFIG_AREA_SIZE];  // the ConfigArea image, little-endian fields
    bool config_compiled;            // a configuration section filled the settings
};
extern CfgAreaState cfgarea_state;

// Builds the initial image: signature of kind 5, no entry points, the settings' initial values.
void cfgarea_init();

// Records whether a configuration section is carried by this compilation's output.
void cfgarea_set_compiled(bool compiled);

// Sets the signature's kind byte.
void cfgarea_set_kind(uint8_t kind);

// Stores the four entry-point addresses of the interface header.
void cfgarea_store_entry_points(const int32_t addresses[ENTRY_POINT_COUNT]);

// Stores one block-table entry (0 key data, 1 publics, 2 code image) of the interface header.
void cfgarea_store_block(int index, int size, int32_t offset);

// Stores the offsets of the "KeyAssignments" help text and the "PromptKeys" key table.
void cfgarea_store_text_offsets(int32_t key_assignments, int32_t prompt_keys);

// Stores the interface source name, cut to fit its field and NUL-terminated.
void cfgarea_store_source_name(const char* name);

// Integer setting `number` (0 to 192), as the signed 16-bit word stored.
int cfgarea_int_setting(int number);

// Stores the low 16 bits of `value` into integer setting `number`.
void cfgarea_store_int_setting(int number, int32_t value);

// Capacity of string setting `number` (0 to 24).
int cfgarea_string_capacity(int number);

// Current length and text of string setting `number`; the text is NUL-terminated.
int cfgarea_string_length(int number);
const uint8_t* cfgarea_string_text(int number);

// Stores a text into string setting `number` with its NUL and length; a text longer than
// the capacity is cut (the caller reports that). Returns the length stored.
int cfgarea_store_string_setting(int number, const uint8_t* text, int length);
