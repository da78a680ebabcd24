// The code finder. Known procedure ranges (debugger information, a map file placed in the
// image) are decoded from end to end; every other start of code is followed along the
// instruction stream: through conditional jumps, to the destinations of jumps, LOOPCMD and
// CALL, stopping after RET, HALT and unconditional jumps. Menus reached by MENUCALL (and
// MainMenu) are read as records, and the bodies their items run are followed in turn; so
// are the code offsets built-in commands take as arguments, recognised by the argument
// instructions before the command (LDLITINT offset, PUSHINT) and the command's parameter
// list. Every byte reached that way is code; a record is a record; every other byte is data.
#include "reader/codemap.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/fold.h"
#include "base/keytext.h"
#include "tables/commands.h"
#include "tables/params.h"

namespace {

// ---- The parameter lists of the built-in commands (tables/commands.h) ----

// The list of the command numbered `number`, {count, 0, type 1, mode 1, ...}; null for none.
const int32_t* params_of(int32_t number) {
    if (number <= 0) return nullptr;
    for (int i = 0; i < COMMAND_COUNT; i++)
        if (command_rows[i].number == number) return command_param_list(i);
    return nullptr;
}

// How many argument-pass instructions (PUSHBYTE ... PUSHOUTSTR) a passing mode emits.
int passes_of(int32_t mode) {
    if (mode & PASS_OUTPUT) return 1;  // PUSHOUTSTR
    switch (mode & ~PASS_MAY_BE_EMPTY) {
    case PASS_BYTE: case PASS_WORD: case PASS_LONG: case PASS_STRVAL: case PASS_CSTRVAL:
    case PASS_STRPTR: return 1;
    case PASS_STRREF: return 2;        // PUSHLONG, PUSHINT
    default: return 0;                 // left in the accumulator, or pushed with PUSH
    }
}

bool is_code_offset_type(int32_t type) {
    return type == PARAM_PROC || type == PARAM_MENU || type == PARAM_MENU_OR_INTEGER ||
           type == PARAM_CMDMAP || type == PARAM_KEYDEF || type == PARAM_HELPDEF ||
           type == PARAM_DATADEF;
}

bool is_pass(int32_t op) {
    return op == OP_PUSHBYTE || op == OP_PUSHINT || op == OP_PUSHLONG || op == OP_PUSHSTR ||
           op == OP_PUSHCSTR || op == OP_PUSHOUTSTR;
}

// One argument handed on: whether it was a 16-bit literal, which may be a code offset.
struct Pass {
    bool literal;
    int32_t value;
    uint32_t at;   // the LDLITINT
};

// The argument passes of the straight path being followed, and the instruction before.
struct PassStack {
    std::vector<Pass> passes;
    bool last_literal = false;
    int32_t last_value = 0;
    uint32_t last_at = 0;
};

// ---- The finder's working state ----

struct Finder {
    const ReaderFile* file;
    const uint8_t* code;
    size_t size;
    Codemap* out;
    std::vector<std::pair<uint32_t, int>> work;   // starts still to follow, with their body
    std::map<uint32_t, std::string> cmdmap_names;         // from a map file, by record offset
    std::map<uint32_t, std::string> textdef_names;
    std::vector<uint32_t> known_starts;   // sorted: where bodies start, found without the map
    std::vector<uint8_t> known_roles;     // the roles found without the map
    std::vector<uint32_t> proc_starts;    // sorted: calls, publics, entry points, arguments
};

std::string hex4(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04x", v);
    return buffer;
}

std::string key_label(uint32_t code) {
    char name[READER_KEY_NAME_MAX];
    char buffer[32 + READER_KEY_NAME_MAX];
    if (keytext_name(int32_t(code), name))
        std::snprintf(buffer, sizeof buffer, "key 0x%04x <%s>", code, name);
    else
        std::snprintf(buffer, sizeof buffer, "key 0x%04x (no name)", code);
    return buffer;
}

void warn(Finder& f, const std::string& text) { f.out->warnings.push_back(text); }

void add_body(Finder& f, uint32_t start, uint32_t end, CodemapBodyKind kind, const std::string& name,
              int procedure) {
    f.out->bodies.push_back({start, end, kind, name, procedure});
}

// A start to follow; one outside the image is a warning.
void seed(Finder& f, uint32_t start, CodemapBodyKind kind, const std::string& name) {
    if (start >= f.size) {
        warn(f, name + " at " + hex4(start) + " lies outside the code image");
        return;
    }
    add_body(f, start, 0, kind, name, -1);
    f.work.push_back({start, static_cast<int>(f.out->bodies.size()) - 1});
}

void add_record(Finder& f, uint32_t start, uint32_t end, CodemapRecordKind kind, int index,
                const std::string& name) {
    std::vector<uint8_t>& role = f.out->role;
    for (uint32_t i = start; i < end && i < f.size; ++i) {
        if (role[i] == CODEMAP_START || role[i] == CODEMAP_INSIDE) {
            warn(f, "the " + name + " at " + hex4(start) + " overlaps code at " + hex4(i));
            break;
        }
    }
    for (uint32_t i = start; i < end && i < f.size; ++i)
        if (role[i] == CODEMAP_DATA) role[i] = CODEMAP_RECORD;
    f.out->records.push_back({start, end, kind, index, name});
}

bool record_known(const Finder& f, uint32_t start, CodemapRecordKind kind) {
    for (const CodemapRecord& r : f.out->records)
        if (r.start == start && r.kind == kind) return true;
    return false;
}

// A menu's key text: a NUL-terminated text in the image.
void visit_key_text(Finder& f, uint32_t at, const std::string& name) {
    if (at == READER_NO_CODE || record_known(f, at, CODEMAP_RECORD_KEY_TEXT)) return;
    uint32_t end = at;
    while (end < f.size && f.code[end] != 0) ++end;
    if (end >= f.size) {
        warn(f, "the key text of " + name + " at " + hex4(at) + " has no end in the code image");
        return;
    }
    add_record(f, at, end + 1, CODEMAP_RECORD_KEY_TEXT, -1, "key text of " + name);
}

void visit_value(Finder& f, uint32_t value, const std::string& name, CodemapBodyKind kind) {
    ReaderCommandValue v = reader_command_value(value);
    if (v.is_code) seed(f, v.target, kind, name);
}

void visit_menu(Finder& f, uint32_t at, const std::string& from) {
    if (record_known(f, at, CODEMAP_RECORD_MENU)) return;
    ReaderMenu menu;
    std::string error;
    if (!reader_read_menu(f.code, f.size, at, &menu, &error)) {
        warn(f, from + ": " + error);
        return;
    }
    int index = static_cast<int>(f.out->menus.size());
    f.out->menus.push_back(menu);
    std::string name = "menu " + menu.name;
    add_record(f, at, menu.end, CODEMAP_RECORD_MENU, index, name);
    f.out->code_names.emplace(at, menu.name);
    if (menu.history_body != READER_NO_CODE) seed(f, menu.history_body, CODEMAP_BODY_MENU, name + " history");
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const ReaderMenuItem& item = menu.items[i];
        std::string item_name = name + " item " + std::to_string(i + 1);
        if (item.flags_body != READER_NO_CODE) seed(f, item.flags_body, CODEMAP_BODY_MENU, item_name + " flags");
        if (item.argument_body != READER_NO_CODE)
            seed(f, item.argument_body, CODEMAP_BODY_MENU, item_name + " argument");
        if (item.has_command) visit_value(f, item.command_value, item_name, CODEMAP_BODY_MENU);
        visit_key_text(f, item.key_cell, item_name);
    }
}

const char* const handler_names[READER_CMDMAP_HANDLERS] = {"default", "prologue", "epilogue",
                                                           "startup", "cleanup"};

void visit_cmdmap(Finder& f, uint32_t at, const std::string& from) {
    if (record_known(f, at, CODEMAP_RECORD_CMDMAP)) return;
    ReaderCmdMap map;
    std::string error;
    if (!reader_read_cmdmap(f.code, f.size, at, &map, &error)) {
        warn(f, from + ": " + error);
        return;
    }
    int index = static_cast<int>(f.out->cmdmaps.size());
    f.out->cmdmaps.push_back(map);
    auto known = f.cmdmap_names.find(at);
    std::string short_name = known != f.cmdmap_names.end() ? known->second : "at " + hex4(at);
    std::string name = "cmdmap " + short_name;
    add_record(f, at, map.end, CODEMAP_RECORD_CMDMAP, index, name);
    if (known != f.cmdmap_names.end()) f.out->code_names.emplace(at, known->second);
    for (int i = 0; i < READER_CMDMAP_HANDLERS; ++i)
        if (map.handler[i] != READER_NO_CODE)
            seed(f, map.handler[i], CODEMAP_BODY_CMDMAP, name + " " + handler_names[i]);
    for (const ReaderCmdMapEntry& e : map.entries) {
        const char* command = reader_command_name(e.command);
        std::string entry = name + " [" + (command ? command : std::to_string(e.command)) + "]";
        visit_value(f, e.value, entry, CODEMAP_BODY_CMDMAP);
    }
    if (map.keydef_cell != READER_NO_CODE)
        add_record(f, map.keydef_cell, map.keydef_cell + 2, CODEMAP_RECORD_KEYDEF_CELL, -1,
                   "key definition cell of " + name);
}

void visit_textdef(Finder& f, uint32_t at, bool help, const std::string& from) {
    CodemapRecordKind kind = help ? CODEMAP_RECORD_HELP : CODEMAP_RECORD_DATA;
    if (record_known(f, at, kind)) return;
    ReaderTextDef def;
    std::string error;
    if (!reader_read_textdef(f.code, f.size, at, help, &def, &error)) {
        warn(f, from + ": " + error);
        return;
    }
    int index = static_cast<int>(f.out->textdefs.size());
    f.out->textdefs.push_back(def);
    auto known = f.textdef_names.find(at);
    std::string name = std::string(help ? "help " : "data ") +
                       (known != f.textdef_names.end() ? known->second : "at " + hex4(at));
    if (known != f.textdef_names.end()) f.out->code_names.emplace(at, known->second);
    add_record(f, at, def.end, kind, index, name);
}

// A code offset passed as an argument of type `type` to `command`.
void visit_argument(Finder& f, const Pass& p, int32_t type, int32_t command) {
    if (p.value < 0) return;
    uint32_t target = static_cast<uint32_t>(p.value);
    if (type == PARAM_KEYDEF) {  // an offset in the key data, not in the image
        f.out->arguments[p.at] = {target, type, command};
        return;
    }
    if (target >= f.size) return;
    f.out->arguments[p.at] = {target, type, command};
    const char* name = reader_command_name(command);
    std::string from = std::string("argument of ") + (name ? name : std::to_string(command)) +
                       " at " + hex4(p.at);
    if (type == PARAM_PROC) {
        auto known = f.out->code_names.find(target);
        seed(f, target, CODEMAP_BODY_ARGUMENT, known != f.out->code_names.end() ? known->second : from);
    } else if (type == PARAM_MENU || type == PARAM_MENU_OR_INTEGER) {
        visit_menu(f, target, from);
    } else if (type == PARAM_CMDMAP) {
        visit_cmdmap(f, target, from);
    } else if (type == PARAM_HELPDEF || type == PARAM_DATADEF) {
        visit_textdef(f, target, type == PARAM_HELPDEF, from);
    }
}

// The arguments a built-in command takes off the pass stack, last parameter first.
void take_arguments(Finder& f, int32_t command, PassStack& s) {
    const int32_t* params = params_of(command);
    if (params == nullptr) return;
    for (int i = params[0] - 1; i >= 0; --i) {
        int32_t type = params[2 + 2 * i], mode = params[3 + 2 * i];
        for (int k = passes_of(mode); k > 0; --k) {
            if (s.passes.empty()) return;
            Pass p = s.passes.back();
            s.passes.pop_back();
            if (k == 1 && p.literal && is_code_offset_type(type)) visit_argument(f, p, type, command);
        }
    }
}

// What an instruction on a followed path of body `owner` leads to besides the next one.
void follow(Finder& f, const ReaderInstruction& in, PassStack& s, int owner) {
    uint32_t targets[2];
    int n = reader_code_targets(in, f.size, targets);
    for (int i = 0; i < n; ++i) {
        if (in.opcode == OP_CALL) {
            auto known = f.out->code_names.find(targets[i]);
            seed(f, targets[i], CODEMAP_BODY_CALLED,
                 known != f.out->code_names.end() ? known->second : "procedure at " + hex4(targets[i]));
        } else {
            f.work.push_back({targets[i], owner});
        }
    }
    if ((in.opcode == OP_MENUCALL || in.opcode == OP_MENUCALLARG) && in.operand_count == 1)
        visit_menu(f, static_cast<uint32_t>(in.operand[0].target), std::string(in.mnemonic) + " at " + hex4(in.offset));
    if (is_pass(in.opcode))
        s.passes.push_back({s.last_literal, s.last_value, s.last_at});
    if (in.command >= 0) take_arguments(f, in.command, s);
    if (in.opcode == OP_RET || in.opcode == OP_HALT) s.passes.clear();
    s.last_literal = in.opcode == OP_LDLITINT;
    s.last_value = in.operand_count ? in.operand[0].value : 0;
    s.last_at = in.offset;
}

// Marks an instruction as one of body `owner`; false (with a warning) when it would
// overlap code already known.
bool claim(Finder& f, const ReaderInstruction& in, int owner) {
    std::vector<uint8_t>& role = f.out->role;
    for (uint32_t i = in.offset + 1; i < in.offset + in.length; ++i)
        if (role[i] == CODEMAP_START || role[i] == CODEMAP_INSIDE) {
            warn(f, "the instruction at " + hex4(in.offset) + " overlaps code at " + hex4(i));
            return false;
        }
    role[in.offset] = CODEMAP_START;
    for (uint32_t i = in.offset + 1; i < in.offset + in.length; ++i) role[i] = CODEMAP_INSIDE;
    for (uint32_t i = in.offset; i < in.offset + in.length; ++i) f.out->owner[i] = owner;
    return true;
}

// Follows the instruction stream from `start` until it ends or meets code already known.
// A path that runs into the middle of an instruction or into a record, or onto a byte that
// is no instruction, stops there.
void trace(Finder& f, uint32_t start, int owner) {
    std::vector<uint8_t>& role = f.out->role;
    PassStack stack;
    uint32_t at = start;
    while (at < f.size && role[at] != CODEMAP_START) {
        if (role[at] == CODEMAP_INSIDE) {
            warn(f, "code reached at " + hex4(at) + ", inside an instruction");
            return;
        }
        if (role[at] == CODEMAP_RECORD) {
            const CodemapRecord* r = codemap_record_at(*f.out, at);
            warn(f, "code reached at " + hex4(at) + ", inside the " + (r ? r->name : std::string("record")));
            return;
        }
        ReaderInstruction in;
        if (!reader_decode(f.code, f.size, at, &in)) {
            f.out->notes[at] = "not an instruction";
            return;
        }
        if (!claim(f, in, owner)) return;
        follow(f, in, stack, owner);
        if (in.ends_flow) return;
        at += in.length;
    }
}

// Decodes a body whose range is known, from its first byte to its last.
void sweep(Finder& f, uint32_t start, uint32_t end, const std::string& name, int owner) {
    std::vector<uint8_t>& role = f.out->role;
    PassStack stack;
    uint32_t at = start;
    if (end > f.size) {
        warn(f, name + " ends at " + hex4(end) + ", past the code image");
        end = static_cast<uint32_t>(f.size);
    }
    while (at < end) {
        if (role[at] == CODEMAP_START) {  // decoded already (a call reached it first)
            ReaderInstruction in;
            reader_decode(f.code, f.size, at, &in);
            at += in.length ? in.length : 1;
            continue;
        }
        ReaderInstruction in;
        if (role[at] != CODEMAP_DATA || !reader_decode(f.code, f.size, at, &in) || at + in.length > end) {
            warn(f, name + ": no instruction fits at " + hex4(at) + " inside its body");
            f.work.push_back({at, owner});
            return;
        }
        if (!claim(f, in, owner)) return;
        follow(f, in, stack, owner);
        at += in.length;
    }
}

void run_work(Finder& f) {
    while (!f.work.empty()) {
        std::pair<uint32_t, int> w = f.work.back();
        f.work.pop_back();
        trace(f, w.first, w.second);
    }
}

// ---- Code and records that nothing reaches ----

// Whether a straight run of instructions from `at` over bytes nothing claimed ends the
// way a body ends (RET, HALT, an unconditional jump) before `limit`.
bool plausible_body(const Finder& f, uint32_t at, uint32_t limit) {
    while (at < limit) {
        ReaderInstruction in;
        if (f.out->role[at] != CODEMAP_DATA || !reader_decode(f.code, limit, at, &in)) return false;
        for (uint32_t i = at; i < at + in.length; ++i)
            if (f.out->role[i] != CODEMAP_DATA) return false;
        if (in.ends_flow) return true;
        at += in.length;
    }
    return false;
}

// A stored command value that can stand in a record at `record`: a command with a name, or
// code before the record that is code already or reads as a body.
bool plausible_value(const Finder& f, uint32_t value, uint32_t record) {
    ReaderCommandValue v = reader_command_value(value);
    if (!v.is_code) return v.target <= static_cast<uint32_t>(OPCODE_LAST_COMMAND) &&
                           reader_command_name(static_cast<int32_t>(v.target)) != nullptr;
    if (v.target >= record) return false;
    return f.out->role[v.target] == CODEMAP_START || plausible_body(f, v.target, record);
}

bool plausible_code(const Finder& f, uint32_t at, uint32_t record) {
    return at == READER_NO_CODE || (at < record && (f.out->role[at] == CODEMAP_START || plausible_body(f, at, record)));
}

// A menu record at `at` that no MENUCALL reaches: every body it names reads as code.
bool plausible_menu(const Finder& f, uint32_t at) {
    ReaderMenu menu;
    std::string error;
    if (f.code[at] != READER_MENU_MARK || !reader_read_menu(f.code, f.size, at, &menu, &error) || menu.items.empty())
        return false;
    for (uint32_t i = at; i < menu.end; ++i)
        if (f.out->role[i] != CODEMAP_DATA) return false;
    if (!plausible_code(f, menu.history_body, at)) return false;
    for (const ReaderMenuItem& it : menu.items)
        if (!plausible_code(f, it.flags_body, at) || !plausible_code(f, it.argument_body, at) ||
            (it.has_command && !plausible_value(f, it.command_value, at)))
            return false;
    return true;
}

// A command-map record at `at` that nothing names: its commands have names, its handlers
// and entries read as code before it.
bool plausible_cmdmap(const Finder& f, uint32_t at) {
    ReaderCmdMap map;
    std::string error;
    if (!reader_read_cmdmap(f.code, f.size, at, &map, &error) || map.entries.empty()) return false;
    for (uint32_t i = at; i < map.end; ++i)
        if (f.out->role[i] != CODEMAP_DATA) return false;
    for (uint32_t h : map.handler)
        if (!plausible_code(f, h, at)) return false;
    for (const ReaderCmdMapEntry& e : map.entries)
        if (reader_command_name(e.command) == nullptr || !plausible_value(f, e.value, at)) return false;
    return true;
}

// The name of a statement's place, "tidy.s:14".
std::string line_name(const ReaderFile& file, const ReaderDebugLine& line) {
    const ReaderDebugFile* df = reader_debug_file(file, line.file);
    return (df ? df->name : "file " + std::to_string(line.file)) + ":" + std::to_string(line.line);
}

// Statements the debugger information places where no path leads (the bodies of a command
// map or a menu that nothing runs), and menu and command-map records that nothing names
// but whose every field reads as such (their bodies as code before them). A line entry can also stand where a body was replaced by its value, so a
// statement counts only where a body reads from it.
void find_unreached(Finder& f) {
    const std::vector<ReaderDebugLine>& lines = f.file->debug.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReaderDebugLine& line = lines[i];
        if (line.offset == READER_NOT_SHOWN || static_cast<size_t>(line.offset) >= f.size) continue;
        // Of several statements at one offset, the last is the one whose code stands there.
        bool later = false;
        for (size_t k = i + 1; k < lines.size() && !later; ++k) later = lines[k].offset == line.offset;
        if (later) continue;
        uint32_t at = static_cast<uint32_t>(line.offset);
        if (f.out->role[at] != CODEMAP_DATA || !plausible_body(f, at, static_cast<uint32_t>(f.size))) continue;
        if (f.code[at] == READER_MENU_MARK && plausible_menu(f, at)) continue;
        seed(f, at, CODEMAP_BODY_LINE, line_name(*f.file, line));
        run_work(f);
    }
    for (uint32_t at = 0; at < f.size; ++at) {
        if (f.out->role[at] != CODEMAP_DATA) continue;
        if (plausible_menu(f, at))
            visit_menu(f, at, "menu at " + hex4(at));
        else if (plausible_cmdmap(f, at))
            visit_cmdmap(f, at, "command map at " + hex4(at));
        run_work(f);
    }
}

// ---- Placing the lines of a map file ----

bool same_name(const std::string& map_name, const std::string& name) {
    // A name of more than 65 characters is written as "..." and its last 62.
    std::string tail = map_name;
    if (map_name.size() == 65 && map_name.compare(0, 3, "...") == 0) {
        tail = map_name.substr(3);
        if (name.size() < tail.size()) return false;
        return name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    }
    if (map_name.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) !=
            std::toupper(static_cast<unsigned char>(map_name[i])))
            return false;
    return true;
}

// Whether a procedure at `s` of end `end` would cut into code found without the map: a
// body that other code starts (a call, a key, a menu item) may not lie inside it, and
// unless `s` is such a start itself, none of its bytes may be code of another body.
bool crosses_known_code(const Finder& f, uint32_t s, uint32_t end) {
    auto it = std::upper_bound(f.known_starts.begin(), f.known_starts.end(), s);
    if (it != f.known_starts.end() && *it < end) return true;
    if (std::binary_search(f.known_starts.begin(), f.known_starts.end(), s)) return false;
    for (uint32_t i = s; i < end; ++i)
        if (f.known_roles[i] == CODEMAP_START || f.known_roles[i] == CODEMAP_INSIDE) return true;
    return false;
}

// A procedure body of `size` bytes at `s`: instructions end to end, RET last, an ENTER
// (first, or second after ENTERARGS) of exactly the map's frame size (none for a frame of
// 0), and no other body starting inside it.
bool proc_fits(const Finder& f, uint32_t s, const ReaderMapEntry& e) {
    if (e.size == 0 || s + e.size > f.size || f.code[s + e.size - 1] != OP_RET) return false;
    if (crosses_known_code(f, s, s + e.size)) return false;
    uint32_t at = s, end = s + e.size;
    ReaderInstruction in;
    if (!reader_decode(f.code, end, at, &in)) return false;
    if (in.opcode == OP_ENTERARGS) {
        at += in.length;
        if (!reader_decode(f.code, end, at, &in)) return false;
    }
    bool enter = in.opcode == OP_ENTER;
    if (enter != (e.stack != 0) || (enter && static_cast<uint32_t>(in.operand[0].value) != e.stack))
        return false;
    for (at += in.length; at < end; at += in.length)
        if (!reader_decode(f.code, end, at, &in)) return false;
    return at == end && in.opcode == OP_RET;
}

bool cmdmap_fits(const Finder& f, uint32_t s, const ReaderMapEntry& e, uint32_t* record) {
    uint32_t end = s + e.size;
    if (end > f.size) return false;
    for (uint32_t n = 0; n <= READER_CMDMAP_MAX_ENTRIES; ++n) {
        if (READER_CMDMAP_HEAD_SIZE + 3 * n > e.size) break;
        uint32_t r = end - READER_CMDMAP_HEAD_SIZE - 3 * n;
        if (f.code[r] + 256u * f.code[r + 1] != n) continue;
        ReaderCmdMap map;
        std::string error;
        if (!reader_read_cmdmap(f.code, f.size, r, &map, &error)) continue;
        bool inside = true;
        for (uint32_t h : map.handler) inside = inside && (h == READER_NO_CODE || h >= s);
        if (inside) {
            *record = r;
            return true;
        }
    }
    return false;
}

// A help or data definition whose packed text ends exactly where the line's bytes end
// (the image is cut there, so a wrong start fails within the line's size).
bool textdef_fits(const Finder& f, uint32_t s, const ReaderMapEntry& e) {
    if (e.size == 0) return true;
    ReaderTextDef def;
    std::string error;
    return reader_read_textdef(f.code, s + e.size, s, e.kind == 8, &def, &error) && def.end == s + e.size;
}

// Whether something else names a procedure of the map at `s`: the debugger, a public, an
// entry point.
bool proc_named_at(const Finder& f, const ReaderMapEntry& e, uint32_t s) {
    for (const ReaderDebugProcedure& p : f.file->debug.procedures)
        if (p.address == static_cast<int32_t>(s) && same_name(e.name, p.name)) return true;
    for (const ReaderPublic& p : f.file->publics)
        if (p.address == s && same_name(e.name, p.name)) return true;
    static const char* const entry_names[3] = {"Main", "WhenLoaded", "WhenPurged"};
    for (int i = 0; i < 3; ++i)
        if (f.file->header.entry[i] == static_cast<int32_t>(s) && same_name(e.name, entry_names[i])) return true;
    return false;
}

enum MapKind { MAP_PROC = 2, MAP_BINARY = 3, MAP_CMDMAP = 6, MAP_MENU = 7, MAP_HELP = 8, MAP_DATA = 9 };
constexpr size_t MAX_CANDIDATES = 32;  // places one map line may fit; more say nothing

// One place where a line of the map fits the image.
struct Candidate {
    size_t item;       // index into the lines placed
    uint32_t start, end;
    uint32_t record;   // menus and command maps: where the record starts
    int score;         // how strongly the file itself points at this place
    int total;         // best score of a chain of placements ending here
    int previous;      // index of the candidate before it in that chain, or -1
};

bool known(const std::vector<uint32_t>& sorted, uint32_t at) {
    return std::binary_search(sorted.begin(), sorted.end(), at);
}

// Every place where line `e` fits, with a score: named there or started there by a call,
// a public or an entry point beats started there by a key or menu, which beats nothing.
void candidates_of(const Finder& f, const ReaderMapEntry& e, size_t item, std::vector<Candidate>* out) {
    size_t before = out->size();
    if (e.kind == MAP_MENU) {  // found by its record, which names it
        for (uint32_t r = 0; r + 10 <= f.size && out->size() - before < MAX_CANDIDATES; ++r) {
            ReaderMenu menu;
            std::string error;
            if (f.code[r] == READER_MENU_MARK && reader_read_menu(f.code, f.size, r, &menu, &error) &&
                same_name(e.name, menu.name) && menu.end >= e.size && menu.end - e.size <= r)
                out->push_back({item, menu.end - e.size, menu.end, r, 2, 0, -1});
        }
        return;
    }
    for (uint32_t s = 0; s + e.size <= f.size && out->size() - before < MAX_CANDIDATES; ++s) {
        uint32_t record = s;
        bool fits = false;
        switch (e.kind) {
        case MAP_PROC: fits = proc_fits(f, s, e); break;
        case MAP_CMDMAP: fits = cmdmap_fits(f, s, e, &record); break;
        default: fits = textdef_fits(f, s, e); break;
        }
        if (!fits) continue;
        int score = 0;
        if (e.kind == MAP_PROC && proc_named_at(f, e, s)) score = 4;
        else if (e.kind == MAP_PROC && known(f.proc_starts, s)) score = 2;
        else if (e.kind == MAP_PROC && known(f.known_starts, s)) score = 1;
        out->push_back({item, s, s + e.size, record, score, 0, -1});
    }
}

void place_line(Finder& f, const ReaderMapEntry& e, const Candidate& c) {
    f.out->used_map = true;
    std::string from = "map line " + std::to_string(e.line);
    switch (e.kind) {
    case MAP_PROC:
        f.out->code_names.emplace(c.start, e.name);
        add_body(f, c.start, c.end, CODEMAP_BODY_PROCEDURE, e.name, -1);
        break;
    case MAP_MENU: visit_menu(f, c.record, from); break;
    case MAP_CMDMAP:
        f.cmdmap_names[c.record] = e.name;
        visit_cmdmap(f, c.record, from);
        break;
    case MAP_HELP: case MAP_DATA:
        f.textdef_names[c.start] = e.name;
        visit_textdef(f, c.start, e.kind == MAP_HELP, from);
        break;
    default: add_record(f, c.start, c.end, CODEMAP_RECORD_BINARY, -1, "binary " + e.name); break;
    }
}

// Places the map's lines in the image. The lines are in compilation order and so are their
// bytes, with global data and key bodies between them; each line fits a few places at most
// (a procedure's exact length ending in RET and its ENTER, a menu's record by its name, a
// command map's record, a packed text of the exact length). Of all the ways to place the
// lines in order without overlap, the one that places most of them, and among those the
// one the file's own calls, publics and names support best, is taken. A binary block's
// bytes say nothing: it is placed after the line before it when the room is there.
// The key definitions of the map, after the top-level table "unnamed", in the order their
// tables lie in the key data; a line's size counts its table (the first also the count word).
void name_key_tables(Finder& f, const ReaderMap& map) {
    std::vector<const ReaderMapEntry*> keydefs;
    for (const ReaderMapEntry& e : map.entries)
        if (e.kind == 5) keydefs.push_back(&e);
    const std::vector<ReaderKeyTable>& tables = f.file->keys.tables;
    if (keydefs.size() != tables.size()) return;
    for (size_t i = 0; i < tables.size(); ++i)
        if (keydefs[i]->size != tables[i].size + (i == 0 ? 2 : 0)) return;
    f.out->keydef_names.assign(tables.size(), "");
    for (size_t i = 1; i < tables.size(); ++i) f.out->keydef_names[i] = keydefs[i]->name;
}

void place_map(Finder& f, const ReaderMap& map) {
    name_key_tables(f, map);
    std::vector<const ReaderMapEntry*> lines;
    for (const ReaderMapEntry& e : map.entries)
        if ((e.kind == MAP_PROC || e.kind == MAP_BINARY || e.kind == MAP_CMDMAP || e.kind == MAP_MENU ||
             e.kind == MAP_HELP || e.kind == MAP_DATA) && e.size > 0)
            lines.push_back(&e);
    std::vector<Candidate> all;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->kind == MAP_BINARY) continue;
        size_t first = all.size();
        candidates_of(f, *lines[i], i, &all);
        for (size_t k = first; k < all.size(); ++k) {
            Candidate& c = all[k];
            c.total = 1000 + c.score;
            for (size_t j = 0; j < first; ++j)
                if (all[j].item < i && all[j].end <= c.start && all[j].total + 1000 + c.score > c.total) {
                    c.total = all[j].total + 1000 + c.score;
                    c.previous = static_cast<int>(j);
                }
        }
    }
    int best = -1;
    for (size_t k = 0; k < all.size(); ++k)
        if (best < 0 || all[k].total > all[static_cast<size_t>(best)].total) best = static_cast<int>(k);
    std::vector<const Candidate*> chosen(lines.size(), nullptr);
    for (int k = best; k >= 0; k = all[static_cast<size_t>(k)].previous) chosen[all[static_cast<size_t>(k)].item] = &all[static_cast<size_t>(k)];
    uint32_t cursor = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReaderMapEntry& e = *lines[i];
        Candidate binary = {i, cursor, cursor + e.size, cursor, 0, 0, -1};
        const Candidate* placed = chosen[i];
        if (e.kind == MAP_BINARY) {
            uint32_t next = static_cast<uint32_t>(f.size);
            for (size_t j = i + 1; j < lines.size(); ++j)
                if (chosen[j]) {
                    next = chosen[j]->start;
                    break;
                }
            if (cursor + e.size <= next) placed = &binary;
        }
        if (placed == nullptr) {
            warn(f, "map line " + std::to_string(e.line) + ": " + e.name + " (" + std::to_string(e.size) +
                        " bytes) is not found in the code image");
            continue;
        }
        place_line(f, e, *placed);
        cursor = placed->end;
    }
}

const char* const entry_names[READER_ENTRY_POINT_COUNT] = {"Main", "WhenLoaded", "WhenPurged", "MainMenu"};

void seed_keys(Finder& f) {
    for (const ReaderKeyTable& t : f.file->keys.tables)
        for (const ReaderKeyList& list : t.lists)
            for (const ReaderKey& k : list.keys)
                if (k.kind == READER_KEY_CODE) seed(f, k.target, CODEMAP_BODY_KEY, key_label(k.code));
}

// The help definition "KeyAssignments", whose packed text the interface header points at:
// its header and title (a length byte and the text) stand before the text.
void seed_key_assignments(Finder& f) {
    const ReaderHeader& h = f.file->header;
    if (!h.has_interface_header || h.key_assignments < 11 || static_cast<size_t>(h.key_assignments) >= f.size) return;
    uint32_t text = static_cast<uint32_t>(h.key_assignments);
    for (uint32_t title = 0; title <= 255 && title + 11 <= text; ++title) {
        uint32_t at = text - 11 - title;
        ReaderTextDef def;
        std::string error;
        if (f.code[at + 10] == title && reader_read_textdef(f.code, f.size, at, true, &def, &error) &&
            def.text_at == text) {
            f.textdef_names[at] = "KeyAssignments";
            visit_textdef(f, at, true, "the interface header");
            return;
        }
    }
}

// Procedures whose address the debugger information shows as asterisks (a code offset of
// 0x8000 or more does not fit a 4-digit field). One that is public or an entry point has
// its address from there. The others lie in the order of their numbers, so a run of them
// between two procedures whose addresses are known takes, in order, the procedure starts
// found between those two, when there are exactly as many.
void recover_procedures(Finder& f) {
    const std::vector<ReaderDebugProcedure>& procs = f.file->debug.procedures;
    std::vector<int64_t> start(procs.size(), -1);
    for (size_t i = 0; i < procs.size(); ++i) {
        if (procs[i].address != READER_NOT_SHOWN) {
            start[i] = procs[i].address;
            continue;
        }
        int32_t at = reader_public_address(*f.file, procs[i].name.c_str());
        for (int e = 0; e < 3 && at < 0; ++e)
            if (compare_no_case(procs[i].name.c_str(), entry_names[e]) == 0) at = f.file->header.entry[e];
        if (at >= 0) start[i] = at;
    }
    std::vector<uint32_t> starts;
    for (const CodemapBody& b : f.out->bodies)
        if (b.kind == CODEMAP_BODY_CALLED || b.kind == CODEMAP_BODY_PUBLIC || b.kind == CODEMAP_BODY_ENTRY ||
            b.kind == CODEMAP_BODY_ARGUMENT)
            starts.push_back(b.start);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (size_t i = 0; i < procs.size();) {
        if (start[i] >= 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < procs.size() && start[j] < 0) ++j;
        int64_t low = i > 0 ? start[i - 1] : -1, high = j < procs.size() ? start[j] : static_cast<int64_t>(f.size);
        std::vector<uint32_t> inside;
        for (uint32_t at : starts)
            if (at > low && at < high) inside.push_back(at);
        if (inside.size() == j - i)
            for (size_t k = i; k < j; ++k) start[k] = inside[k - i];
        i = j;
    }
    for (size_t i = 0; i < procs.size(); ++i) {
        if (procs[i].address != READER_NOT_SHOWN || start[i] < 0) continue;
        uint32_t at = static_cast<uint32_t>(start[i]);
        f.out->code_names[at] = procs[i].name;
        for (CodemapBody& b : f.out->bodies)
            if (b.start == at) {
                if (b.kind == CODEMAP_BODY_CALLED) b.name = procs[i].name;
                b.procedure = static_cast<int>(i);
            }
    }
}

}  // namespace

void codemap_build(const ReaderFile& file, const ReaderMap* map, Codemap* out) {
    *out = Codemap{};
    Finder f = {&file, file.code.data(), file.code.size(), out, {}, {}, {}, {}, {}, {}};
    out->role.assign(f.size, CODEMAP_DATA);
    out->owner.assign(f.size, -1);
    const ReaderDebugInfo& d = file.debug;
    for (const ReaderDebugProcedure& p : d.procedures)
        if (p.address != READER_NOT_SHOWN) out->code_names.emplace(static_cast<uint32_t>(p.address), p.name);
    for (const ReaderDebugVariable& v : d.variables)
        if (v.kind == READER_VAR_GLOBAL && v.address != READER_NOT_SHOWN)
            out->global_names.emplace(static_cast<uint32_t>(v.address), v.name);
    for (const ReaderPublic& p : file.publics)
        if (p.address != READER_NO_CODE && p.kind != 1) out->code_names.emplace(p.address, p.name);
    for (int i = 0; i < 3; ++i)
        if (file.header.entry[i] >= 0) out->code_names.emplace(static_cast<uint32_t>(file.header.entry[i]), entry_names[i]);

    // Known ranges first, so that nothing followed from elsewhere cuts into them.
    for (size_t i = 0; i < d.procedures.size(); ++i) {
        const ReaderDebugProcedure& p = d.procedures[i];
        if (p.address == READER_NOT_SHOWN || p.code_end == READER_NOT_SHOWN || p.code_end < p.address) continue;
        add_body(f, static_cast<uint32_t>(p.address), static_cast<uint32_t>(p.code_end) + 1,
                 CODEMAP_BODY_PROCEDURE, p.name, static_cast<int>(i));
        out->used_debug = true;
    }
    if (map) {
        // Where bodies start as far as the file alone tells (calls, keys, menus): a line
        // of the map may not be placed across one of them.
        Codemap plain;
        codemap_build(file, nullptr, &plain);
        for (const CodemapBody& b : plain.bodies) {
            f.known_starts.push_back(b.start);
            if (b.kind == CODEMAP_BODY_CALLED || b.kind == CODEMAP_BODY_PUBLIC || b.kind == CODEMAP_BODY_ENTRY ||
                b.kind == CODEMAP_BODY_ARGUMENT)
                f.proc_starts.push_back(b.start);
        }
        std::sort(f.known_starts.begin(), f.known_starts.end());
        std::sort(f.proc_starts.begin(), f.proc_starts.end());
        f.known_roles = plain.role;
        place_map(f, *map);
    }
    size_t known_ranges = out->bodies.size();
    for (size_t i = 0; i < known_ranges; ++i) {
        CodemapBody b = out->bodies[i];
        if (b.kind == CODEMAP_BODY_PROCEDURE) sweep(f, b.start, b.end, b.name, static_cast<int>(i));
    }

    for (int i = 0; i < 3; ++i)
        if (file.header.entry[i] >= 0) seed(f, static_cast<uint32_t>(file.header.entry[i]), CODEMAP_BODY_ENTRY, entry_names[i]);
    for (const ReaderPublic& p : file.publics)
        if (p.address != READER_NO_CODE) seed(f, p.address, CODEMAP_BODY_PUBLIC, p.name);
    seed_keys(f);
    seed_key_assignments(f);
    if (file.header.entry[READER_MAIN_MENU] >= 0)
        visit_menu(f, static_cast<uint32_t>(file.header.entry[READER_MAIN_MENU]), "MainMenu");
    run_work(f);
    recover_procedures(f);
    find_unreached(f);
    std::sort(out->records.begin(), out->records.end(),
              [](const CodemapRecord& a, const CodemapRecord& b) { return a.start < b.start; });
}

const CodemapRecord* codemap_record_at(const Codemap& map, uint32_t at) {
    for (const CodemapRecord& r : map.records)
        if (at >= r.start && at < r.end) return &r;
    return nullptr;
}
