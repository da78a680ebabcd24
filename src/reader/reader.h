// The reader of compiled files: loads the bytes of a compiled macro file (or of a
// configuration area, an interface image or a debugger block) into one record — header
// fields, block table, raw text, publics, key tables and the decoded debugger information —
// and decodes single instructions of a code image by the shared instruction table. ardump
// lists what it reads, the fuzz harness reads back every file the compiler writes, and the
// machine that runs compiled code loads its image through it. It never trusts its input:
// every size and offset is checked before it is used, and a damaged file is refused with a
// message, never read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tables/keycodes.h"
#include "tables/opcodes.h"
#include "tables/packed.h"

// ---- The signature that begins every compiled file, configuration area and debugger block ----
inline constexpr int READER_SIGNATURE_SIZE = 10;
inline constexpr int READER_SIGNATURE_LETTERS = 7;   // 0xFF 0xFF and the five letters "Quenz"
inline constexpr int READER_VERSION_AT = 7;          // 16-bit version number
inline constexpr int READER_KIND_AT = 9;             // kind byte
inline constexpr uint32_t READER_VERSION = 12411;    // the only version this reader reads

// The kind byte of a signature.
enum ReaderKind : uint8_t {
    READER_KIND_COMPILED = 0,         // compiled macro file
    READER_KIND_CONFIG_FILE = 1,      // configuration area as a file, or heading a compiled file
    READER_KIND_DEBUG_INFO = 4,       // macro debugger information block
    READER_KIND_CONFIG_INITIAL = 5,   // initial area; the editor's area after an installation
    READER_KIND_CONFIG_ALT_MARK = 254,  // the editor's area installed with the alternate mark
};

// ---- Header layouts ----
inline constexpr int READER_COMPILED_HEADER_SIZE = 50;  // also the debugger block's header
inline constexpr int READER_ENTRY_POINTS_AT = 10;       // four signed 32-bit code addresses
inline constexpr int READER_BLOCK_TABLE_AT = 26;        // three (16-bit size, 32-bit offset)
inline constexpr int READER_BLOCK_ENTRY_SIZE = 6;
inline constexpr int READER_RAW_TOTAL_AT = 44;          // 16-bit: first raw line + packed lines
inline constexpr int READER_RAW_FIRST_AT = 46;          // 16-bit: the first raw line
inline constexpr int READER_INTERFACE_HEADER_SIZE = 329;
inline constexpr int READER_CONFIG_AREA_SIZE = 3997;    // interface header plus settings
inline constexpr int READER_KEY_ASSIGNMENTS_AT = 50;    // signed 32-bit, interface header
inline constexpr int READER_PROMPT_KEYS_AT = 54;        // signed 32-bit
inline constexpr int READER_EXE_LENGTH_AT = 58;         // unsigned 32-bit
inline constexpr int READER_CONFIG_DATE_AT = 62;        // DOS date and time, 16 bits each
inline constexpr int READER_CONFIG_TIME_AT = 64;
inline constexpr int READER_INTERFACE_DATE_AT = 66;
inline constexpr int READER_INTERFACE_TIME_AT = 68;
inline constexpr int READER_IMAGE_LENGTH_AT = 70;       // unsigned 32-bit
inline constexpr int READER_SOURCE_NAME_AT = 74;        // NUL-terminated interface source name
inline constexpr int READER_SOURCE_NAME_SIZE = 255;

inline constexpr int READER_ENTRY_POINT_COUNT = 4;      // Main, WhenLoaded, WhenPurged, MainMenu
inline constexpr int32_t READER_NO_ADDRESS = -1;        // an entry point or offset that is absent
inline constexpr uint32_t READER_NO_CODE = 0xFFFF;      // a 16-bit code offset that is absent

enum ReaderEntryPoint { READER_MAIN, READER_WHEN_LOADED, READER_WHEN_PURGED, READER_MAIN_MENU };
enum ReaderBlockIndex { READER_BLOCK_KEY_DATA, READER_BLOCK_PUBLICS, READER_BLOCK_CODE,
                        READER_BLOCK_COUNT };

// ---- Packed texts (raw lines, help and data definitions) ----
inline constexpr int READER_PACKED_TABLE_SIZE = PACKED_TABLE_SIZE;    // byte values with a one-unit code
inline constexpr int READER_PACKED_HEADER_SIZE = PACKED_HEADER_SIZE;  // entry count and code table
inline constexpr int READER_PACKED_ESCAPE = PACKED_ESCAPE;  // unit: a literal byte follows as two units
inline constexpr int READER_PACKED_RUN = PACKED_RUN;        // unit: a run count and a symbol follow

// ---- Key tables ----
inline constexpr uint32_t READER_KEY_LIST_LINK = 0x80000000u;  // a value that is a list offset
inline constexpr uint32_t READER_KEY_CODE_BASE = 256;  // value: a code offset plus this; below: a command
inline constexpr uint32_t READER_KEY_NONE = KEY_NONE;   // no key
inline constexpr int READER_KEY_NAME_MAX = KEY_NAME_MAX;  // bytes of a key name with its NUL

// How the file is laid out, decided by its kind byte and its size.
enum ReaderLayout {
    READER_LAYOUT_COMPILED,         // 50-byte header, raw text, key data, publics, code, [debug]
    READER_LAYOUT_CONFIG_COMPILED,  // configuration area, raw text, key data, code, [debug]
    READER_LAYOUT_CONFIG_AREA,      // a configuration area alone: its blocks lie elsewhere
    READER_LAYOUT_INTERFACE_IMAGE,  // interface header, key data, publics, code
    READER_LAYOUT_DEBUG_INFO,       // a debugger information block alone
};

// One block-table entry and where the block lies in this file.
struct ReaderBlock {
    uint32_t size;        // bytes, from the block table
    int32_t offset;       // from the block table: counted from the first byte of the key data
    size_t file_offset;   // where the block starts in the file (or would, when not written)
    bool written;         // false: the publics of a compiled interface, not in the file
};

// The four entry points and the other offsets of a header.
struct ReaderHeader {
    int32_t entry[READER_ENTRY_POINT_COUNT];  // ReaderEntryPoint order; READER_NO_ADDRESS: none
    uint32_t header_word_48;      // compiled header bytes 48-49 (0 in every written file)
    // Interface header fields (configuration kinds only; 0 or READER_NO_ADDRESS otherwise).
    bool has_interface_header;
    int32_t key_assignments;      // code offset of the "KeyAssignments" packed text, or none
    int32_t prompt_keys;          // key-data offset of the "PromptKeys" key table, or none
    uint32_t exe_length;          // the editor's executable without an interface
    uint16_t config_date, config_time;        // DOS format; 0 and 0: never installed
    uint16_t interface_date, interface_time;
    uint32_t image_length;        // the appended interface image
    std::string source_name;      // the interface source's name
};

// One entry of the publics area.
struct ReaderPublic {
    std::string name;
    uint32_t address;          // code offset; READER_NO_CODE for none
    uint8_t kind;              // 0 public, 1 the main entry ("++main++"), 2 protected
    bool reserved_nonzero;     // the eight reserved bytes are not all 0 (listed as a remark)
};

// What a key-table value stands for.
enum ReaderKeyValueKind {
    READER_KEY_COMMAND,      // a built-in command number (below 256)
    READER_KEY_CODE,         // code at a code offset (a body, or a procedure's address)
    READER_KEY_SECOND_KEYS,  // the first key of a two-key sequence: a list of second keys
};

// One key of a list.
struct ReaderKey {
    uint16_t code;              // the key code
    uint32_t value;             // the value as stored
    ReaderKeyValueKind kind;
    uint32_t target;            // command number, code offset, or key-data offset of the list
    int second_list;            // READER_KEY_SECOND_KEYS: index into the table's lists; else -1
};

// One list of a key table: the first keys (lists[0]) or the second keys of one first key.
struct ReaderKeyList {
    size_t at;                  // key-data offset of the list
    bool has_prompt;
    std::string prompt;         // without its NUL (a second-key list's key-sequence text)
    std::vector<ReaderKey> keys;
};

// One serialized key table: the top-level assignments or a key definition.
struct ReaderKeyTable {
    size_t at;                  // key-data offset of the table's head
    uint32_t size;              // bytes, head included
    bool named;                 // a key definition (head bit 0x8000), not the top level
    uint32_t second_head_word;  // 0 in every written file
    std::vector<ReaderKeyList> lists;  // [0] the first keys, then the lists of second keys
};

// The key data area.
struct ReaderKeyData {
    uint32_t table_count;       // the count word
    std::vector<ReaderKeyTable> tables;
    size_t trailing;            // bytes after the last table (0 in every written file)
};

// ---- The macro debugger information ----

// A field written as asterisks: its value did not fit its fixed width.
inline constexpr int32_t READER_NOT_SHOWN = INT32_MIN;

// What a variable record stands for, from where it lies in the block and its frame offset.
enum ReaderVariableKind {
    READER_VAR_GLOBAL,      // storage in the code image: `address` is a code offset
    READER_VAR_PARAMETER,   // a parameter: a frame offset of 12 or more
    READER_VAR_LOCAL,       // a local variable or temporary: a negative frame offset
};

struct ReaderDebugCounts {
    int32_t procedures;     // procedure numbers given (records may be fewer)
    int32_t locals;         // locals and parameters declared in procedures
    int32_t globals;        // variables declared at top level
    int32_t lines;          // line records
    int32_t files;          // file records
    std::string text;       // the record as written
};

struct ReaderDebugFile {
    int32_t number;         // 1-based, in opening order
    uint16_t date, time;    // last write, DOS format, local time
    std::string name;       // as the compiler completed and found it
};

struct ReaderDebugProcedure {
    int32_t file;           // file number of the declaration (READER_NOT_SHOWN possible)
    int32_t number;         // procedure number
    int32_t address;        // code offset of the body, or READER_NOT_SHOWN
    int32_t code_end;       // offset of the body's last byte, or READER_NOT_SHOWN
    int32_t variable_count; // its variable records
    int32_t first_variable; // index of its first variable record in `variables`
    int32_t type;           // the result type word
    int32_t kind;           // the symbol kind (2: procedure)
    std::string name;
};

struct ReaderDebugVariable {
    int32_t file;           // file number of the declaration (READER_NOT_SHOWN possible)
    int32_t address;        // code offset (global) or signed frame offset (local)
    int32_t type;           // the type word
    int32_t size;           // string capacity
    std::string name;       // qualified name (register members: "record.member")
    ReaderVariableKind kind;
    int procedure;          // index into `procedures` of its procedure; -1 for a global
};

struct ReaderDebugLine {
    int32_t file;           // file number (READER_NOT_SHOWN possible)
    int32_t offset;         // code offset of the statement, or READER_NOT_SHOWN
    int32_t line;           // source line, or READER_NOT_SHOWN
};

struct ReaderDebugInfo {
    bool present;
    size_t file_offset;     // of its signature in the file
    size_t size;            // bytes
    ReaderDebugCounts counts;
    std::vector<ReaderDebugFile> files;
    std::vector<ReaderDebugProcedure> procedures;
    std::vector<ReaderDebugVariable> variables;  // procedures' in procedure order, then globals
    std::vector<ReaderDebugLine> lines;          // in source order
};

// ---- The loaded file ----

// How far reader_load got: every part up to this one was read (and, past READER_STAGE_HEADER,
// checked). A refused file keeps what was read before the fault.
enum ReaderStage {
    READER_STAGE_NOTHING,     // not even a signature
    READER_STAGE_SIGNATURE,   // version and kind
    READER_STAGE_HEADER,      // header fields and the block table as stored (not yet checked)
    READER_STAGE_RAW_TEXT,    // block table checked, blocks within the file, raw text read
    READER_STAGE_PUBLICS,
    READER_STAGE_KEYS,
    READER_STAGE_CODE,        // the code image copied
    READER_STAGE_ALL,         // the debugger information too: the whole file was read
};

struct ReaderFile {
    std::vector<uint8_t> bytes;     // the whole file as read
    uint32_t version;               // from the signature
    uint8_t kind;                   // ReaderKind
    ReaderLayout layout;
    ReaderHeader header;
    ReaderBlock blocks[READER_BLOCK_COUNT];   // ReaderBlockIndex order
    bool has_blocks;                // the blocks lie in this file (not for an area alone)

    // Raw "$" lines of the source. A configuration-headed file records no raw-text sizes:
    // its raw text is the unsplit bytes between the area and the key data.
    size_t raw_at, raw_total, raw_first;   // file offset and sizes from the header
    std::vector<std::string> raw_lines;    // the first line, then the unpacked later lines
    bool raw_unsplit;               // configuration-headed: raw_lines[0] holds all of it

    std::vector<ReaderPublic> publics;
    uint32_t publics_used;          // the publics area's bytes-used word
    ReaderKeyData keys;
    std::vector<uint8_t> code;      // a copy of the code image (global data included)
    const uint8_t* config_area;     // into `bytes` (of this record, not of a copy): the
                                    // configuration area, or nullptr
    ReaderDebugInfo debug;

    std::string error;              // why reader_load refused the file
    ReaderStage stage;              // how far reading got
};

// Loads a file's bytes: checks the signature, the layout, every block and the debugger
// information. Returns false with `file->error` saying what is wrong; the record then holds
// what was read before the fault (for a listing of the part that is sound).
bool reader_load(const uint8_t* bytes, size_t size, ReaderFile* file);

// Reads a file through the platform layer (names found case-insensitively). Returns false
// with the system's error number in *error_number when the file cannot be read.
bool reader_read_file(const char* path, std::vector<uint8_t>* bytes, int* error_number);

// Decodes a packed text of exactly `size` bytes into its entries. Returns false with a
// message when the bytes are not one packed text.
bool reader_unpack_texts(const uint8_t* bytes, size_t size, std::vector<std::string>* entries,
                         std::string* error);

// ---- Records inside the code image ----

// The value a menu item, command-map entry or key stores for its command.
struct ReaderCommandValue {
    bool is_code;           // code at `target`; else `target` is a built-in command number
    uint32_t target;        // code offset, or command number
};

// Splits a stored command value: below READER_KEY_CODE_BASE a command, else a code offset
// plus READER_KEY_CODE_BASE.
ReaderCommandValue reader_command_value(uint32_t value);

// Menu flags (16 bits) and item flags (32 bits) the record layout depends on.
inline constexpr uint32_t READER_MENU_MARK = 0xF7;           // a menu record's first byte
inline constexpr uint32_t READER_MENU_HISTORY_CODE = 0x0002; // history computed by a body
inline constexpr uint32_t READER_MENU_BAR = 0x0020;
inline constexpr uint32_t READER_MENU_SHOWS_KEYS = 0x0100;   // items with a command carry a key cell
inline constexpr uint32_t READER_ITEM_HELP = 0x01000000;
inline constexpr uint32_t READER_ITEM_COMMAND = 0x02000000;
inline constexpr uint32_t READER_ITEM_ARGUMENT = 0x04000000;
inline constexpr uint32_t READER_ITEM_NUMERIC_ARGUMENT = 0x08000000;
inline constexpr uint32_t READER_ITEM_FLAGS_CODE = 0x10000000;  // flags computed by a body

struct ReaderMenuItem {
    uint32_t flags;         // item flags as stored
    uint32_t flags_body;    // READER_ITEM_FLAGS_CODE: code offset of the flags body; else NO_CODE
    uint8_t hot_key;        // lower-case hot key character, 0 for none
    uint8_t hot_key_upper;  // menu bars: the upper-case hot key; else 0
    uint8_t hot_position;   // 1-based position of the hot key in the text, 0 for none
    std::string text;
    bool has_help;
    std::string help;
    uint32_t argument_body; // READER_ITEM_ARGUMENT: code offset of the argument body; else NO_CODE
    int8_t argument_width;
    bool has_command;
    uint32_t command_value; // the stored value (see reader_command_value)
    uint32_t key_cell;      // code offset of the item's key text, or READER_NO_CODE
};

// A menu or menu bar record.
struct ReaderMenu {
    uint32_t offset;        // code offset of the record (its 0xF7 byte)
    uint32_t end;           // code offset after the record
    uint32_t flags;         // menu flags
    uint32_t width;
    uint32_t history;
    int32_t x, y;
    std::string name;
    std::string title;
    uint32_t history_body;  // READER_MENU_HISTORY_CODE: code offset of the body; else NO_CODE
    std::vector<ReaderMenuItem> items;
};

// Reads the menu record at `at` of a code image. False with a message when the bytes there
// are no menu record (wrong first byte, a field passes the end).
bool reader_read_menu(const uint8_t* code, size_t size, uint32_t at, ReaderMenu* menu,
                      std::string* error);

// The handlers of a command map, in the order of their header words.
enum ReaderCmdMapHandler { READER_CMDMAP_DEFAULT, READER_CMDMAP_PROLOGUE, READER_CMDMAP_EPILOGUE,
                           READER_CMDMAP_STARTUP, READER_CMDMAP_CLEANUP, READER_CMDMAP_HANDLERS };
inline constexpr int READER_CMDMAP_HEAD_SIZE = 16;
inline constexpr int READER_CMDMAP_MAX_ENTRIES = 64;

struct ReaderCmdMapEntry {
    uint8_t command;        // the editor command the entry replaces
    uint32_t value;         // 16-bit stored value (see reader_command_value)
};

// A command-map record.
struct ReaderCmdMap {
    uint32_t offset;        // code offset of the record (its entry count)
    uint32_t end;           // code offset after the record
    uint32_t handler[READER_CMDMAP_HANDLERS];  // code offsets, READER_NO_CODE when absent
    uint32_t flags;
    uint32_t keydef_cell;   // code offset of the cell holding a key-data offset, or NO_CODE
    std::vector<ReaderCmdMapEntry> entries;
};

// Reads the command-map record at `at`; false with a message when it cannot be one (more
// than READER_CMDMAP_MAX_ENTRIES entries, a handler or cell outside the image, past the end).
bool reader_read_cmdmap(const uint8_t* code, size_t size, uint32_t at, ReaderCmdMap* map,
                        std::string* error);

// A help definition's header and lines, or a data definition's lines (no header).
struct ReaderTextDef {
    uint32_t offset;        // code offset of the definition
    uint32_t end;           // code offset after its packed text
    bool help;              // a help definition: the header fields below are read
    uint32_t flags;         // help: 0x40 no x given, 0x80 no y given
    uint32_t height, width;
    int32_t x, y;
    std::string title;
    uint32_t text_at;       // code offset of the packed text
    std::vector<std::string> lines;
};

// Reads a help (`help` true) or data definition at `at`; the packed text ends where its
// last entry ends. False with a message when the bytes are no such definition.
bool reader_read_textdef(const uint8_t* code, size_t size, uint32_t at, bool help,
                         ReaderTextDef* def, std::string* error);

// Decodes the packed text that starts at `bytes` and may run up to `available` bytes;
// `*used` receives its length. False with a message when no packed text starts there.
bool reader_read_packed(const uint8_t* bytes, size_t available, std::vector<std::string>* entries,
                        size_t* used, std::string* error);

// ---- The map file ----

// One line of a map file: what was compiled, in compilation order.
struct ReaderMapEntry {
    int kind;               // symbol kind of its label: 2 Proc, 3 Binary, 5 KeyDef, 6 CmdMap,
                            // 7 Menu, 8 Help, 9 Data (0 Unknown, 1 Label, 10 Variable)
    bool is_public;         // "*" after the label
    std::string name;       // as written ("..." and the tail for a long name)
    uint32_t size;          // bytes (the Code column)
    uint32_t stack;         // frame bytes (the Stack column)
    int line;               // line number in the map file, from 1
};

struct ReaderMap {
    std::string source;     // the name after "Map file of: "
    std::vector<ReaderMapEntry> entries;  // the lines before the summary
    std::string error;      // why reader_load_map refused the text
};

// Reads the text of a map file. False with a message (and the line) when a line is not a
// map line; the summary is not checked.
bool reader_load_map(const char* text, size_t size, ReaderMap* map);

// ---- Instructions ----

// One operand as stored.
struct ReaderOperand {
    OperandKind kind;       // OPND_NONE: no operand in this slot
    uint32_t at;            // code offset of the operand's first byte
    int32_t value;          // signed or unsigned by its kind; STR16: the text's length
    int32_t target;         // REL8/REL16: the destination (at + value); CODE8/16: the offset
};

// One decoded instruction.
struct ReaderInstruction {
    uint32_t offset;        // of its first byte
    uint32_t length;        // bytes, a literal's text included; 0: not an instruction here
    int32_t opcode;         // the first byte
    const char* mnemonic;   // "CMD" for bytes 0-143, else the instruction's row name
    int operand_count;
    ReaderOperand operand[2];
    int32_t command;        // command number: bytes 0-143, and 256-1535 behind CMDEXT1-5; else -1
    const char* command_name;  // the built-in command or extended operation, or nullptr
    uint32_t text_at;       // LDLITSTR: code offset of the text
    bool ends_flow;         // RET, HALT, JMP, JMPS: the next byte is not reached through it
    bool cut_off;           // length 0 because the operands pass the end (else: unknown byte)
};

// Decodes the instruction at `at` of a code image of `size` bytes. Returns false (length 0)
// for a byte that is no instruction or one whose operands pass the end.
bool reader_decode(const uint8_t* code, size_t size, size_t at, ReaderInstruction* out);

// The code destinations an instruction passes control to besides the next instruction:
// jump and LOOPCMD destinations, the CALL target. Destinations outside the image are dropped.
int reader_code_targets(const ReaderInstruction& in, size_t code_size, uint32_t targets[2]);

// ---- Names from the shared tables ----

// The built-in command or extended operation of a command number, or nullptr. Number 0 is
// "Unknown"; the commands without a code of their own have no name here.
const char* reader_command_name(int32_t number);

// ---- Looking things up in a loaded file ----

// The address of the public procedure `name` (compared case-insensitively), or
// READER_NO_ADDRESS.
int32_t reader_public_address(const ReaderFile& file, const char* name);

// The debugger's procedure whose body holds code offset `offset`, or nullptr.
const ReaderDebugProcedure* reader_procedure_at(const ReaderFile& file, uint32_t offset);

// The line entry of the statement whose code holds `offset`: the entry with the greatest
// offset not above it (the first such in source order), or nullptr.
const ReaderDebugLine* reader_line_at(const ReaderFile& file, uint32_t offset);

// The debugger's name of a file number, or nullptr.
const ReaderDebugFile* reader_debug_file(const ReaderFile& file, int32_t number);
