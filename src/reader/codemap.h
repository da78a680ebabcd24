// The code finder: which bytes of a code image are instructions, which are records (menus,
// command maps, help and data definitions, key texts) and which are data, and the names of
// what starts where. The image interleaves code and global data and nothing in it marks the
// boundary, so the finder works from what is known: the procedure ranges of the debugger
// information or of a map file, the entry points, the publics and the key tables, and from
// there every path of the instruction stream — jumps, calls, menus run by MENUCALL, and the
// code offsets that built-in commands take as arguments (Hook's procedure, a menu, a
// command map). ardump lists by it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reader/reader.h"

// What a byte of the image is.
enum CodemapRole : uint8_t {
    CODEMAP_DATA,      // reached by no path: global data, or code that nothing reaches
    CODEMAP_START,     // the first byte of an instruction
    CODEMAP_INSIDE,    // a later byte of an instruction
    CODEMAP_RECORD,    // part of a record (see `records`)
};

// Where a body of code was learned from.
enum CodemapBodyKind {
    CODEMAP_BODY_PROCEDURE,  // a procedure: the debugger information or a map file gives its range
    CODEMAP_BODY_ENTRY,      // Main, WhenLoaded, WhenPurged (without a known range)
    CODEMAP_BODY_PUBLIC,     // a public procedure (without a known range)
    CODEMAP_BODY_CALLED,     // the target of a CALL (without a known range)
    CODEMAP_BODY_KEY,        // the body of a key assignment
    CODEMAP_BODY_MENU,       // a body of a menu item, a menu's history, a menu command
    CODEMAP_BODY_CMDMAP,     // a handler or entry body of a command map
    CODEMAP_BODY_ARGUMENT,   // a procedure passed to a built-in command (Hook and the like)
    CODEMAP_BODY_LINE,       // a statement of the debugger's line table that nothing else reaches
};

// A known start of code, with the name shown before it.
struct CodemapBody {
    uint32_t start;
    uint32_t end;            // after its last byte when the range is known; else 0
    CodemapBodyKind kind;
    std::string name;        // "CountWords", "key 0x0474 <Alt T>", "menu TidyMenu item 2"
    int procedure;           // index into the debugger's procedures, or -1
};

// What a record is.
enum CodemapRecordKind {
    CODEMAP_RECORD_MENU,     // index into `menus`
    CODEMAP_RECORD_CMDMAP,   // index into `cmdmaps`
    CODEMAP_RECORD_HELP,     // index into `textdefs`
    CODEMAP_RECORD_DATA,     // index into `textdefs`
    CODEMAP_RECORD_KEY_TEXT, // a menu item's key text (NUL-terminated)
    CODEMAP_RECORD_KEYDEF_CELL,  // a command map's cell holding a key-data offset
    CODEMAP_RECORD_BINARY,   // a binary or dll block (known from a map file)
};

struct CodemapRecord {
    uint32_t start, end;     // code offsets; end is after the last byte
    CodemapRecordKind kind;
    int index;               // into menus, cmdmaps or textdefs; -1 for the others
    std::string name;
};

// A code offset that an instruction passes as an argument (LDLITINT before a built-in
// command that takes a procedure, menu, command map, key, help or data definition).
struct CodemapArgument {
    uint32_t target;
    int32_t type;            // the parameter's type word (PARAM_PROC, PARAM_MENU, ...)
    int32_t command;         // the command that takes it
};

struct Codemap {
    std::vector<uint8_t> role;             // CodemapRole of each byte of the image
    std::vector<int> owner;                // code bytes: index into `bodies` of the body whose
                                           // path reached them first; else -1
    std::vector<CodemapBody> bodies;       // every known start of code, in the order found
    std::vector<CodemapRecord> records;    // sorted by start
    std::vector<ReaderMenu> menus;
    std::vector<ReaderCmdMap> cmdmaps;
    std::vector<ReaderTextDef> textdefs;
    std::map<uint32_t, std::string> code_names;   // a name for a code offset (CALL, MENUCALL targets)
    std::map<uint32_t, std::string> global_names; // debugger: global variables by code offset
    std::vector<std::string> keydef_names; // a map file: the name of each key table ("" unknown)
    std::map<uint32_t, CodemapArgument> arguments;  // by the offset of the LDLITINT
    std::map<uint32_t, std::string> notes;        // "not an instruction" where a path ran onto data
    std::vector<std::string> warnings;     // paths that ran into an instruction or a record
    bool used_debug;                       // procedure ranges came from the debugger information
    bool used_map;                         // map lines were placed in the image
};

// Classifies the code image of a loaded file; `map` may be null.
void codemap_build(const ReaderFile& file, const ReaderMap* map, Codemap* out);

// The record that holds code offset `at`, or nullptr.
const CodemapRecord* codemap_record_at(const Codemap& map, uint32_t at);
