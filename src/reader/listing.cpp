// The listing of a loaded file. The code image is first turned into rows — labels, source
// lines, instructions with their operands and names, data — and the text listing and the
// JSON document are both written from those rows, so the two forms never disagree. The rest
// (header, blocks, publics, keys, records, debugger information, settings) is written from
// the loaded record by one function per section and form.
#include "reader/listing.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/keytext.h"
#include "tables/params.h"
#include "tables/settings.h"

namespace {

// ---- Text helpers ----

[[gnu::format(printf, 2, 3)]] void add(std::string* out, const char* format, ...) {
    // One call contributes at most 1023 characters, because the buffer also holds the terminator.
    // Anything beyond that is cut, including a newline at the end of the format.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, which can be larger than the
    // buffer. Appending that many would read past it, so a result of 1500 is reduced to the 1023
    // characters really there. A negative result, which reports a formatting error, appends
    // nothing.
    if (n > 0) out->append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// The attribute lets the compiler check the arguments against the format. In this trailing
// position it is accepted on a declaration but not on a definition, hence the separate line.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 511 characters. vsnprintf stops at the buffer size and still writes the
// terminator, which the conversion to a string in the return statement depends on.
std::string format_text(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A text in double quotes, with quotes, backslashes and bytes outside 32..126 escaped.
std::string quote_text(const uint8_t* text, size_t n) {
    // The bytes 41 22 0d become "A\"\x0d": the letter is copied, the quote gets a backslash, and
    // the control byte turns into an escape. Tabs and newlines are escaped as well, so a quoted
    // text stays on one line.
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        uint8_t c = text[i];
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            s += static_cast<char>(c);
        } else {
            // The escape has a fixed width of two digits, so a character that follows it, such as
            // the letter A, can be told apart from the escape.
            s += format_text("\\x%02x", c);
        }
    }
    return s + "\"";
}

std::string quote_text(const std::string& text) {
    return quote_text(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Shows the first `shown` bytes separated by blanks and appends " .." when some were left out. The
// limits used by code_text fit its 23-character column: 7 bytes take 20 characters plus 3 for the
// dots, and 8 bytes without dots take 23.
std::string hex_bytes(const uint8_t* p, size_t n, size_t shown) {
    std::string s;
    for (size_t i = 0; i < n && i < shown; ++i) s += format_text(i ? " %02x" : "%02x", p[i]);
    if (n > shown) s += " ..";
    return s;
}

// Unlike hex_bytes this leaves nothing out, so a JSON row carries each byte of a long instruction
// whose text row ends in dots.
std::string all_hex(const uint8_t* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += format_text("%02x", p[i]);
    return s;
}

// Unpacks the DOS date and time words. The year counts from 1980 in the upper 7 bits, followed by
// 4 bits of month and 5 of day. The seconds are stored halved, so time 0x73ca gives hour 14,
// minute 30 and second field 10, printed as 14:30:20.
std::string dos_stamp(uint32_t date, uint32_t time) {
    return format_text("%04u-%02u-%02u %02u:%02u:%02u", 1980 + (date >> 9), (date >> 5) & 15, date & 31,
                       time >> 11, (time >> 5) & 63, (time & 31) * 2);
}

// The sentinel has to be tested before formatting, or it would be printed as if it were a real
// number. The format must take exactly one int, as "%d", "0x%04x" and "%+d" do.
std::string shown(int32_t v, const char* format) {
    return v == READER_NOT_SHOWN ? std::string("****") : format_text(format, v);
}

// ---- JSON ----

// A writer of one pretty-printed JSON document. Texts are bytes: the printable ASCII ones
// are copied, every other byte is written as \u00XX (its Latin-1 reading).
struct Json {
    // Borrowed, not owned. The document is appended to this string, so text already in it stays in
    // front.
    std::string* out;
    std::vector<bool> has_items;  // per open container: something was written in it
    // Set by key() and cleared by the next item(). While it is set, the coming value belongs on
    // the key's line and needs neither a comma nor a new line.
    bool after_key = false;

    // Indents by two blanks for each open container, so the depth is taken from has_items and
    // needs no counter of its own. With an object and an array open, a line starts with 4 blanks.
    void indent() {
        *out += '\n';
        out->append(2 * has_items.size(), ' ');
    }
    // Runs before everything that is written as a value or a key, and places the separator. After
    // a key it only clears the flag. Inside a container it writes a comma if something came
    // before, then a new line. At the outermost level it writes nothing.
    void item() {
        if (after_key) {
            after_key = false;
            return;
        }
        if (!has_items.empty()) {
            if (has_items.back()) *out += ',';
            has_items.back() = true;
            indent();
        }
    }
    void open(char c) {
        // The new container is first counted as an item of the one around it. Pushing the new
        // level earlier would mark the empty container as filled and indent its bracket one step
        // too far.
        item();
        *out += c;
        has_items.push_back(false);
    }
    void close(char c) {
        // Whether the container had items must be read before the level is popped, and the indent
        // must come after the pop, so that the bracket lines up with the line that opened it. An
        // empty container closes on the same line, as [] or {}.
        bool any = has_items.back();
        has_items.pop_back();
        if (any) indent();
        *out += c;
        // Closing the outermost container ends the document with a newline.
        if (has_items.empty()) *out += '\n';
    }
    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    // Writes the quoted name and arms after_key, so exactly one value or container must follow. A
    // key is itself an item, which is why the comma between two members is written here and not by
    // the value.
    void key(const char* name) {
        item();
        string_text(name, std::strlen(name));
        *out += ": ";
        after_key = true;
    }
    void string_text(const char* text, size_t n) {
        *out += '"';
        for (size_t i = 0; i < n; ++i) {
            uint8_t c = static_cast<uint8_t>(text[i]);
            if (c == '"' || c == '\\') {
                *out += '\\';
                *out += static_cast<char>(c);
            } else if (c >= 32 && c < 127) {
                *out += static_cast<char>(c);
            } else {
                *out += format_text("\\u%04x", c);
            }
        }
        *out += '"';
    }
    void value(const std::string& s) {
        item();
        string_text(s.data(), s.size());
    }
    // A null pointer becomes a JSON null. The callers rely on this to pass on the result of
    // reader_command_name unchecked when a command number has no name.
    void value(const char* s) {
        item();
        if (s == nullptr) *out += "null";
        else string_text(s, std::strlen(s));
    }
    void value(int64_t v) {
        item();
        *out += std::to_string(v);
    }
    // Has a name of its own instead of being an overload of value(): a bool would convert silently
    // to int64_t there and be written as 1 or 0. The same holds for member_bool beside member.
    void boolean(bool v) {
        item();
        *out += v ? "true" : "false";
    }
    void null() {
        item();
        *out += "null";
    }
    // A number, or null for a field the file shows as asterisks.
    void field(int32_t v) {
        if (v == READER_NOT_SHOWN) null();
        else value(static_cast<int64_t>(v));
    }
    void member(const char* k, const std::string& v) { key(k); value(v); }
    void member(const char* k, const char* v) { key(k); value(v); }
    void member(const char* k, int64_t v) { key(k); value(v); }
    void member_bool(const char* k, bool v) { key(k); boolean(v); }
    void member_field(const char* k, int32_t v) { key(k); field(v); }
    // For header offsets, whose sentinel is READER_NO_ADDRESS. Code offsets in menus and command
    // maps use the unsigned READER_NO_CODE and go through code_offset_json instead.
    void member_offset(const char* k, int32_t v) {
        key(k);
        if (v == READER_NO_ADDRESS) null();
        else value(static_cast<int64_t>(v));
    }
};

// ---- Names ----

const char* kind_name(uint32_t kind) {
    switch (kind) {
    case READER_KIND_COMPILED: return "compiled macro file";
    case READER_KIND_CONFIG_FILE: return "configuration area";
    case READER_KIND_DEBUG_INFO: return "macro debugger information";
    case READER_KIND_CONFIG_INITIAL: return "configuration area (initial or installed)";
    case READER_KIND_CONFIG_ALT_MARK: return "configuration area (installed, alternate mark)";
    default: return "unknown";
    }
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a layout is added. The return after it covers a value outside the enumeration. The other name
// functions over enumerations are built the same way.
const char* layout_name(ReaderLayout layout) {
    switch (layout) {
    case READER_LAYOUT_COMPILED: return "compiled";
    case READER_LAYOUT_CONFIG_COMPILED: return "compiled with configuration";
    case READER_LAYOUT_CONFIG_AREA: return "configuration area";
    case READER_LAYOUT_INTERFACE_IMAGE: return "interface image";
    case READER_LAYOUT_DEBUG_INFO: return "debugger information";
    }
    return "unknown";
}

// Both tables are indexed by position, so their order must match the READER_BLOCK_ and
// READER_ENTRY_POINT_ numbering. The texts are also JSON output: block names as values, entry
// names as member keys. Renaming one therefore changes the document's format.
const char* const block_names[READER_BLOCK_COUNT] = {"key data", "publics", "code image"};
const char* const entry_names[READER_ENTRY_POINT_COUNT] = {"Main", "WhenLoaded", "WhenPurged", "MainMenu"};

const char* public_kind(uint32_t kind) {
    switch (kind) {
    case 0: return "public";
    case 1: return "main entry";
    default: return "protected";
    }
}

// Gives the code in hex with its name, such as "0x0474 <Alt T>". The code that stands for no key
// is answered before the lookup, so it is not shown under a key name. `name` is read only after
// keytext_name reports success.
std::string key_text(uint32_t code) {
    char name[READER_KEY_NAME_MAX];
    if (code == READER_KEY_NONE) return "0xffff (no key)";
    if (keytext_name(int32_t(code), name)) return format_text("0x%04x <%s>", code, name);
    return format_text("0x%04x (no name)", code);
}

// The name of a type word, as a macro writer declares it.
std::string type_name(int32_t type) {
    switch (type) {
    case 0: return "none";
    case 17: return "boolean";
    case 18: return "integer";
    case 36: return "character";
    case 40: return "string";
    case 256: return "register";
    case 0x428: return "string parameter";
    case 0xC12: return "var integer";
    case 0xC28: return "var string";
    case 0xE12: return "integer array";
    case 0x3400: return "keydef";
    case 0x4400: return "cmdmap";
    case 0x6400: return "datadef";
    case 0x7400: return "helpdef";
    // A type word that is not listed is shown in hex rather than dropped, so 0x500 reads "type
    // 0x500". The sentinel for asterisks is caught first and keeps its asterisks.
    default: return type == READER_NOT_SHOWN ? "****" : format_text("type 0x%x", static_cast<uint32_t>(type));
    }
}

const char* variable_kind(ReaderVariableKind kind) {
    switch (kind) {
    case READER_VAR_GLOBAL: return "global";
    case READER_VAR_PARAMETER: return "parameter";
    case READER_VAR_LOCAL: return "local";
    }
    return "";
}

const char* body_kind(CodemapBodyKind kind) {
    switch (kind) {
    case CODEMAP_BODY_PROCEDURE: return "procedure";
    case CODEMAP_BODY_ENTRY: return "entry";
    case CODEMAP_BODY_PUBLIC: return "public";
    case CODEMAP_BODY_CALLED: return "called";
    case CODEMAP_BODY_KEY: return "key";
    case CODEMAP_BODY_MENU: return "menu";
    case CODEMAP_BODY_CMDMAP: return "cmdmap";
    case CODEMAP_BODY_ARGUMENT: return "argument";
    case CODEMAP_BODY_LINE: return "line";
    }
    return "";
}

const char* record_kind(CodemapRecordKind kind) {
    switch (kind) {
    case CODEMAP_RECORD_MENU: return "menu";
    case CODEMAP_RECORD_CMDMAP: return "cmdmap";
    case CODEMAP_RECORD_HELP: return "help";
    case CODEMAP_RECORD_DATA: return "data";
    case CODEMAP_RECORD_KEY_TEXT: return "key text";
    case CODEMAP_RECORD_KEYDEF_CELL: return "keydef cell";
    case CODEMAP_RECORD_BINARY: return "binary";
    }
    return "";
}

// The number stays in the text even when the name is known, so a command without a name can still
// be identified.
std::string command_text(uint32_t number) {
    const char* name = reader_command_name(static_cast<int32_t>(number));
    return name ? format_text("command %u %s", number, name) : format_text("command %u", number);
}

// ---- The state of one listing ----

// A source file of the debugger's list, read once.
struct SourceFile {
    // Set on the first request, whether or not the file is then found. It keeps a missing file
    // from being searched for, and reported, again for each of its line entries.
    bool tried = false;
    bool found = false;
    std::vector<std::string> lines;
    int32_t last_shown = 0;   // the last line shown beside the code
};

enum RowKind { ROW_LABEL, ROW_SOURCE, ROW_INSTRUCTION, ROW_DATA };

// One element of the listing. Label and source rows have length 0 and take up no bytes;
// instruction and data rows cover the image in ascending order. The fields beyond kind, offset and
// length are filled according to the kind noted beside them, and the writers read them on that
// basis.
struct Row {
    RowKind kind;
    uint32_t offset;
    uint32_t length;
    std::vector<std::string> names;   // label: what starts here
    int32_t file = 0, line = 0;       // source
    std::string file_name;
    bool has_text = false;
    std::string text;                 // source: the line; instruction: mnemonic and operands
    ReaderInstruction in{};           // instruction
    // Parallel to in.operand: entry i of both vectors belongs to operand i. An empty name means
    // that none is known.
    std::vector<std::string> operand_text, operand_name;
    std::string note;                 // instruction or data: a remark
    std::string record;               // data: the record it belongs to
};

// Shared by the functions that need names or source text. listing_write fills `map`, `labels`,
// `locals` and `lines_at` before any output starts. After that only `sources` and the notes in
// `out` change, while code_rows runs. The three pointers are borrowed.
struct Lister {
    const ReaderFile* file;
    const ListingOptions* options;
    Listing* out;
    // Stays empty unless the file was read as far as its code image. Name lookups then find
    // nothing, and keys are listed with bare offsets.
    Codemap map;
    std::map<size_t, SourceFile> sources;   // by file number
    std::map<int, std::map<int32_t, std::string>> locals;  // procedure index: frame offset -> name
    std::map<uint32_t, std::vector<size_t>> lines_at;      // code offset -> line entries
    std::map<uint32_t, std::vector<std::string>> labels;   // code offset -> what starts there
};

// ---- Source files ----

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool load_lines(const std::string& path, std::vector<std::string>* lines) {
    std::vector<uint8_t> bytes;
    int error_number;
    if (!reader_read_file(path.c_str(), &bytes, &error_number)) return false;
    std::string line;
    for (uint8_t c : bytes) {
        if (c == '\n') {
            // A carriage return is dropped only directly before the newline, so DOS and Unix files
            // give the same lines, and a carriage return elsewhere in a line is kept.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines->push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Keeps a last line that has no newline. "a\nb" gives two lines, and "a\n" gives one, without
    // an empty line after it.
    if (!line.empty()) lines->push_back(line);
    return true;
}

// The text of a debugger file: its name relative to the source folder (or as an absolute
// name), else its last component in the source folder; names are found case-insensitively.
SourceFile& source_file(Lister& l, int32_t number) {
    // Indexing creates the entry on first use. A reference into a std::map stays valid when other
    // entries are added, so source_rows can hold on to it.
    SourceFile& s = l.sources[static_cast<size_t>(number)];
    if (s.tried) return s;
    s.tried = true;
    const ReaderDebugFile* f = reader_debug_file(*l.file, number);
    if (f == nullptr) return s;
    const std::string& dir = l.options->source_dir;
    bool absolute = !f->name.empty() && (f->name[0] == '/' || f->name[0] == '\\');
    std::vector<std::string> tries;
    // With source folder "src" and the name "SUB/A.S" the attempts are "src/SUB/A.S" and then
    // "src/A.S". Without a folder they are the name itself and then "A.S".
    tries.push_back(absolute || dir.empty() ? f->name : dir + "/" + f->name);
    std::string base = base_name(f->name);
    std::string in_dir = dir.empty() ? base : dir + "/" + base;
    // For a plain file name both attempts are the same path, and the second would only repeat the
    // failed read.
    if (in_dir != tries[0]) tries.push_back(in_dir);
    for (const std::string& path : tries)
        if ((s.found = load_lines(path, &s.lines))) return s;
    // Reached once for each file number, because `tried` is already set. The lines still get rows
    // in the listing, with file and number but no text.
    l.out->notes.push_back("source file " + f->name + " not found" +
                           (dir.empty() ? std::string() : " in " + dir) + "; its lines are not shown");
    return s;
}

// ---- Rows of the code image ----

// The names of what starts where: bodies in the order found, globals, records.
void collect_labels(Lister& l) {
    // Adds a name once per offset. Empty names return before the index operator can create an
    // entry, so an offset has a list in `labels` only if the list holds a name. labelled() depends
    // on that when it tests for mere presence.
    auto push = [&l](uint32_t at, const std::string& name) {
        if (name.empty()) return;
        std::vector<std::string>& names = l.labels[at];
        for (const std::string& n : names)
            if (n == name) return;
        names.push_back(name);
    };
    // The order decides how a joined label reads: bodies, then globals, then records. A body and a
    // record with the same name at the same offset are shown as one name.
    for (const CodemapBody& b : l.map.bodies) push(b.start, b.name);
    for (const auto& g : l.map.global_names) push(g.first, "global " + g.second);
    for (const CodemapRecord& r : l.map.records) push(r.start, r.name);
}

std::vector<std::string> names_at(const Lister& l, uint32_t at) {
    auto it = l.labels.find(at);
    return it == l.labels.end() ? std::vector<std::string>() : it->second;
}

bool labelled(const Lister& l, uint32_t at) { return l.labels.count(at) != 0; }

// The name of the key definition whose table lies at key-data offset `at`, from a map file.
std::string keydef_name(const Lister& l, uint32_t at) {
    const std::vector<ReaderKeyTable>& tables = l.file->keys.tables;
    // keydef_names runs parallel to the key tables but can be shorter, or empty when no map file
    // was given, so both lengths bound the loop.
    for (size_t i = 0; i < tables.size() && i < l.map.keydef_names.size(); ++i)
        if (tables[i].at == at) return l.map.keydef_names[i];
    return std::string();
}

// The name an operand carries: the procedure a CALL reaches, the menu of a MENUCALL, the
// global or local variable a load or store addresses, the code offset an argument passes.
std::string operand_name(const Lister& l, const ReaderInstruction& in, const ReaderOperand& o) {
    // The opcode decides which table of names applies: code names for calls and menus, global
    // names for global loads and stores, the locals of a procedure for frame operands, and the
    // recorded arguments for LDLITINT. An empty string means no name is known, and the callers
    // then leave the name out.
    int32_t op = in.opcode;
    auto code_name = [&l](int32_t target) {
        auto it = l.map.code_names.find(static_cast<uint32_t>(target));
        return it == l.map.code_names.end() ? std::string() : it->second;
    };
    if (op == OP_CALL || op == OP_MENUCALL || op == OP_MENUCALLARG || op == OP_CALLBIN) return code_name(o.target);
    if (op == OP_LDGLBINT || op == OP_LDGLBINTB || op == OP_STGLBINT || op == OP_STGLBINTB || op == OP_LDGLBADDR) {
        auto it = l.map.global_names.find(static_cast<uint32_t>(o.value));
        return it == l.map.global_names.end() ? std::string() : it->second;
    }
    if (o.kind == OPND_FRAME8 || o.kind == OPND_FRAME16) {
        // The procedure whose range holds the instruction; else the one whose body the
        // path that reached it started from (a procedure without a range in the file).
        const ReaderDebugProcedure* p = reader_procedure_at(*l.file, in.offset);
        // reader_procedure_at returns a pointer into the procedure vector, so the subtraction
        // gives the index by which `locals` is keyed.
        int procedure = p ? static_cast<int>(p - l.file->debug.procedures.data()) : -1;
        int owner = in.offset < l.map.owner.size() ? l.map.owner[in.offset] : -1;
        if (procedure < 0 && owner >= 0) procedure = l.map.bodies[static_cast<size_t>(owner)].procedure;
        // A procedure of -1 finds nothing here, since listing_write enters only variables whose
        // procedure index is 0 or more.
        auto locals = l.locals.find(procedure);
        if (locals == l.locals.end()) return std::string();
        auto it = locals->second.find(o.value);
        return it == locals->second.end() ? std::string() : it->second;
    }
    if (op == OP_LDLITINT) {
        // The literal counts as an offset only if the code finder recorded this very instruction
        // as passing one. Any other integer stays unnamed, even if it happens to equal the offset
        // of some procedure.
        auto arg = l.map.arguments.find(in.offset);
        if (arg == l.map.arguments.end()) return std::string();
        // A key definition is passed as an offset into the key data, not into the code image.
        // Looking it up among the code names could return the name of something unrelated.
        if (arg->second.type == PARAM_KEYDEF) return keydef_name(l, arg->second.target);
        return code_name(static_cast<int32_t>(arg->second.target));
    }
    return std::string();
}

std::string operand_text(const ReaderFile& f, const ReaderOperand& o) {
    switch (o.kind) {
    case OPND_CODE8:
    case OPND_CODE16: return format_text("0x%04x", static_cast<uint32_t>(o.value));
    case OPND_REL8:
    case OPND_REL16:
        // The target is checked for being negative before the cast to an unsigned size. A target
        // outside the image is still printed, as 32 bits with a remark, so -2 reads 0xfffffffe.
        return format_text("-> 0x%04x%s", static_cast<uint32_t>(o.target) & 0xFFFFFFFFu,
                           o.target < 0 || static_cast<size_t>(o.target) >= f.code.size() ? " (outside the image)" : "");
    // The characters start 2 bytes after o.at, and o.value is their count.
    case OPND_STR16: return quote_text(f.code.data() + o.at + 2, static_cast<size_t>(o.value));
    default: return format_text("%d", o.value);
    }
}

// Builds the finished text of an instruction, and keeps the operands separately as well: the text
// listing prints r.text, while code_json also writes each operand as an object of its own.
Row instruction_row(const Lister& l, const ReaderInstruction& in) {
    Row r;
    r.kind = ROW_INSTRUCTION;
    r.offset = in.offset;
    r.length = in.length;
    r.in = in;
    std::string text = in.mnemonic;
    // Opcodes up to OPCODE_LAST_COMMAND are built-in commands, so the number is shown next to the
    // mnemonic and the command's name follows as a remark after the operands.
    if (in.opcode <= OPCODE_LAST_COMMAND) text += format_text(" %d", in.opcode);
    for (int i = 0; i < in.operand_count; ++i) {
        r.operand_text.push_back(operand_text(*l.file, in.operand[i]));
        r.operand_name.push_back(operand_name(l, in, in.operand[i]));
        text += " " + r.operand_text.back();
        if (!r.operand_name.back().empty()) text += " <" + r.operand_name.back() + ">";
    }
    if (in.opcode <= OPCODE_LAST_COMMAND && in.command_name) text += std::string("  ; ") + in.command_name;
    // For these opcodes the command number is not the opcode but comes from in.command, so the
    // remark gives the number too and adds the name if there is one.
    if (in.opcode >= OP_CMDEXT1 && in.opcode <= OP_CMDEXT5)
        text += format_text("  ; command %d%s%s", in.command, in.command_name ? " " : "",
                            in.command_name ? in.command_name : "");
    r.text = text;
    auto note = l.map.notes.find(in.offset);
    if (note != l.map.notes.end()) r.note = note->second;
    return r;
}

// The source lines shown before the code of one line entry: with the text, every line of
// that file after the last one shown up to this one; otherwise (or going back) this line.
void source_rows(Lister& l, const ReaderDebugLine& e, uint32_t at, std::vector<Row>* rows) {
    const ReaderDebugFile* f = reader_debug_file(*l.file, e.file);
    // An entry without a line number cannot be placed in a file. Leaving here also avoids opening
    // a source file on its behalf.
    if (e.line == READER_NOT_SHOWN) return;
    SourceFile& s = source_file(l, e.file);
    int32_t from = e.line;
    int32_t last_with_text = static_cast<int32_t>(s.lines.size());
    if (s.found && e.line > s.last_shown && s.last_shown < last_with_text) from = s.last_shown + 1;
    for (int32_t line = from; line <= e.line; ++line) {
        if (line < e.line && line > last_with_text) line = e.line;  // past the file's end: this line alone
        Row r;
        r.kind = ROW_SOURCE;
        r.offset = at;
        r.length = 0;
        r.file = e.file;
        r.line = line;
        r.file_name = f ? f->name : format_text("file %d", e.file);
        // Tested for each row, because the number comes from the debugger information and need not
        // lie within the file that was found.
        r.has_text = s.found && line >= 1 && static_cast<size_t>(line) <= s.lines.size();
        if (r.has_text) r.text = s.lines[static_cast<size_t>(line) - 1];
        rows->push_back(r);
    }
    if (e.line > s.last_shown) s.last_shown = e.line;
}

// A run of data bytes from `at`: up to 8, stopping at anything that starts elsewhere.
Row data_row(const Lister& l, uint32_t at) {
    const std::vector<uint8_t>& code = l.file->code;
    const std::vector<uint8_t>& role = l.map.role;
    Row r;
    r.kind = ROW_DATA;
    r.offset = at;
    auto note = l.map.notes.find(at);
    if (note != l.map.notes.end()) r.note = note->second;
    // Only bytes marked as record bytes are looked up. The pointer is null for plain data, which
    // leaves r.record empty and switches off the test against the record's end below.
    const CodemapRecord* record = role[at] == CODEMAP_RECORD ? codemap_record_at(l.map, at) : nullptr;
    if (record) r.record = record->name;
    // The row takes its first byte unconditionally, so its length is at least 1 and the loop in
    // code_rows moves on. The test against the record's end is needed because two adjoining
    // records have the same role, and the second may have no label to stop at.
    uint32_t end = at + 1;
    // A byte that a path of code ran onto stands alone with its note.
    while (r.note.empty() && end < code.size() && end - at < 8 && role[end] == role[at] &&
           !l.map.notes.count(end) && !labelled(l, end) && !(record && end >= record->end))
        ++end;
    r.length = end - at;
    return r;
}

// Walks the image once from start to end. At each offset come the label, then the source lines,
// then the instruction or data. It advances the last shown line of the source files and may add
// notes, so it is to be called once per Lister: a second pass would leave out source lines already
// shown.
std::vector<Row> code_rows(Lister& l) {
    std::vector<Row> rows;
    const std::vector<uint8_t>& code = l.file->code;
    uint32_t at = 0;
    while (at < code.size()) {
        std::vector<std::string> names = names_at(l, at);
        if (!names.empty()) {
            Row label;
            label.kind = ROW_LABEL;
            label.offset = at;
            label.length = 0;
            label.names = names;
            rows.push_back(label);
        }
        if (l.map.role[at] == CODEMAP_START) {
            if (l.options->source) {
                // Several line entries can share one code offset. They are shown in the order of
                // the debugger's table, all before the instruction.
                auto entries = l.lines_at.find(at);
                if (entries != l.lines_at.end())
                    for (size_t i : entries->second) source_rows(l, l.file->debug.lines[i], at, &rows);
            }
            ReaderInstruction in;
            reader_decode(code.data(), code.size(), at, &in);
            rows.push_back(instruction_row(l, in));
            // The step relies on a byte marked CODEMAP_START decoding to a length above 0. It also
            // skips the instruction's later bytes, so they do not turn up as data rows.
            at += in.length;
            continue;
        }
        rows.push_back(data_row(l, at));
        at += rows.back().length;
    }
    return rows;
}

void code_text(const Lister& l, const std::vector<Row>& rows, std::string* out) {
    const uint8_t* code = l.file->code.data();
    for (const Row& r : rows) {
        switch (r.kind) {
        case ROW_LABEL: {
            std::string joined;
            for (const std::string& n : r.names) joined += (joined.empty() ? "" : ", ") + n;
            // The names starting at one offset are joined on a single line, so two names give "
            // 0120:  ; CountWords, global count".
            add(out, "  %04x:  ; %s\n", r.offset, joined.c_str());
            break;
        }
        case ROW_SOURCE:
            if (r.has_text)
                add(out, "  ; %s:%d  %s\n", r.file_name.c_str(), r.line, r.text.c_str());
            else
                add(out, "  ; %s:%d\n", r.file_name.c_str(), r.line);
            break;
        case ROW_INSTRUCTION:
            // The hex column is 23 wide, and the limit of 7 bytes leaves room for the dots after a
            // longer instruction. The bytes are read from the image again, since a row stores only
            // its offset and length.
            add(out, "  %04x  %-23s %s%s%s\n", r.offset, hex_bytes(code + r.offset, r.length, 7).c_str(),
                r.text.c_str(), r.note.empty() ? "" : "  ; ", r.note.c_str());
            break;
        case ROW_DATA: {
            std::string ascii;
            // Bytes outside 32..126 show as dots, one character for each byte, so the text can be
            // matched with the hex column by position.
            for (uint32_t i = r.offset; i < r.offset + r.length; ++i)
                ascii += (code[i] >= 32 && code[i] < 127) ? static_cast<char>(code[i]) : '.';
            add(out, "  %04x  %-23s data  %s%s%s\n", r.offset, hex_bytes(code + r.offset, r.length, 8).c_str(),
                ascii.c_str(), r.note.empty() ? "" : "  ; ", r.note.c_str());
            break;
        }
        }
    }
    // The warnings concern paths rather than single rows, so they follow the code in parentheses.
    for (const std::string& w : l.map.warnings) add(out, "  (%s)\n", w.c_str());
}

// These strings are the "kind" values of operands in the JSON document, so changing one changes
// what its readers see.
const char* operand_kind_name(OperandKind kind) {
    switch (kind) {
    case OPND_NONE: return "none";
    case OPND_U8: return "u8";
    case OPND_S8: return "s8";
    case OPND_FRAME8: return "frame8";
    case OPND_CODE8: return "code8";
    case OPND_REL8: return "rel8";
    case OPND_U16: return "u16";
    case OPND_S16: return "s16";
    case OPND_FRAME16: return "frame16";
    case OPND_CODE16: return "code16";
    case OPND_REL16: return "rel16";
    case OPND_S32: return "s32";
    case OPND_STR16: return "str16";
    }
    return "";
}

// Writes the rows in the same order as code_text, but with each part as its own member. Values
// that are unknown are mostly null rather than left out; only "note", and an operand's "target"
// and "string", are absent where they do not apply.
void code_json(const Lister& l, const std::vector<Row>& rows, Json& j) {
    const uint8_t* code = l.file->code.data();
    j.key("rows");
    j.begin_array();
    for (const Row& r : rows) {
        j.begin_object();
        switch (r.kind) {
        case ROW_LABEL:
            j.member("type", "label");
            j.member("offset", r.offset);
            j.key("names");
            j.begin_array();
            for (const std::string& n : r.names) j.value(n);
            j.end_array();
            break;
        case ROW_SOURCE:
            j.member("type", "source");
            j.member("offset", r.offset);
            j.member("file", r.file_name);
            j.member("file_number", r.file);
            j.member("line", r.line);
            j.key("text");
            if (r.has_text) j.value(r.text);
            else j.null();
            break;
        case ROW_INSTRUCTION: {
            j.member("type", "instruction");
            j.member("offset", r.offset);
            j.member("length", r.length);
            j.member("bytes", all_hex(code + r.offset, r.length));
            j.member("opcode", r.in.opcode);
            j.member("mnemonic", r.in.mnemonic);
            j.key("operands");
            j.begin_array();
            for (int i = 0; i < r.in.operand_count; ++i) {
                const ReaderOperand& o = r.in.operand[i];
                j.begin_object();
                j.member("kind", operand_kind_name(o.kind));
                j.member("value", o.value);
                // Only kinds that refer to a place in the code get a target. For the others
                // `value` is the whole meaning.
                if (o.kind == OPND_REL8 || o.kind == OPND_REL16 || o.kind == OPND_CODE8 || o.kind == OPND_CODE16)
                    j.member("target", o.target);
                // The raw characters are passed on here, without the quoting used for the text
                // form, because the JSON writer does its own escaping. Quoting them first would
                // escape them twice.
                if (o.kind == OPND_STR16)
                    j.member("string", std::string(reinterpret_cast<const char*>(code + o.at + 2),
                                                   static_cast<size_t>(o.value)));
                j.member("text", r.operand_text[static_cast<size_t>(i)]);
                j.key("name");
                if (r.operand_name[static_cast<size_t>(i)].empty()) j.null();
                else j.value(r.operand_name[static_cast<size_t>(i)]);
                j.end_object();
            }
            j.end_array();
            j.key("command");
            // A negative command number means the instruction runs no built-in command.
            if (r.in.command >= 0) j.value(static_cast<int64_t>(r.in.command));
            else j.null();
            j.member("command_name", r.in.command_name);
            j.member("text", r.text);
            if (!r.note.empty()) j.member("note", r.note);
            break;
        }
        case ROW_DATA:
            j.member("type", "data");
            j.member("offset", r.offset);
            j.member("length", r.length);
            j.member("bytes", all_hex(code + r.offset, r.length));
            j.key("record");
            if (r.record.empty()) j.null();
            else j.value(r.record);
            if (!r.note.empty()) j.member("note", r.note);
            break;
        }
        j.end_object();
    }
    j.end_array();
}

// ---- Header sections, text ----

void entry_points_text(const ReaderFile& f, std::string* out) {
    add(out, "Entry points:\n");
    for (int i = 0; i < READER_ENTRY_POINT_COUNT; ++i) {
        // Entry points that are absent hold READER_NO_ADDRESS. They are still listed, as "none",
        // so the section has the same lines for each file.
        int32_t address = f.header.entry[i];
        if (address == READER_NO_ADDRESS)
            add(out, "  %-12s none\n", entry_names[i]);
        else
            add(out, "  %-12s 0x%04x\n", entry_names[i], static_cast<uint32_t>(address));
    }
}

void offset_field_text(std::string* out, const char* what, int32_t value) {
    if (value == READER_NO_ADDRESS)
        add(out, "  %-30s none\n", what);
    else
        add(out, "  %-30s 0x%04x\n", what, static_cast<uint32_t>(value));
}

void stamp_text(std::string* out, const char* what, uint32_t date, uint32_t time) {
    // Both words must be 0 for "none". Formatting them anyway would give month 0 and day 0 of
    // 1980.
    if (date == 0 && time == 0)
        add(out, "  %-30s none\n", what);
    else
        add(out, "  %-30s %s\n", what, dos_stamp(date, time).c_str());
}

void interface_header_text(const ReaderFile& f, std::string* out) {
    const ReaderHeader& h = f.header;
    entry_points_text(f, out);
    add(out, "Interface header:\n");
    offset_field_text(out, "KeyAssignments help text", h.key_assignments);
    offset_field_text(out, "PromptKeys key table", h.prompt_keys);
    add(out, "  %-30s %u\n", "editor length without interface", h.exe_length);
    stamp_text(out, "configuration installed", h.config_date, h.config_time);
    stamp_text(out, "interface installed", h.interface_date, h.interface_time);
    add(out, "  %-30s %u\n", "interface image length", h.image_length);
    add(out, "  %-30s %s\n", "interface source", quote_text(h.source_name).c_str());
}

void block_table_text(const ReaderFile& f, std::string* out) {
    // In this layout the header describes blocks that the file itself does not contain, so sizes
    // and offsets are shown but no file offsets.
    if (f.layout == READER_LAYOUT_CONFIG_AREA) {
        add(out, "Blocks (not in this file):\n");
        for (int i = 0; i < READER_BLOCK_COUNT; ++i)
            add(out, "  %-11s size %5u  offset %5d\n", block_names[i], f.blocks[i].size, f.blocks[i].offset);
        return;
    }
    // The file offset of the first block is given as the base that the offset column counts from;
    // each line then adds the block's own file offset.
    add(out, "Blocks (offsets from file offset %zu):\n", f.blocks[0].file_offset);
    for (int i = 0; i < READER_BLOCK_COUNT; ++i) {
        const ReaderBlock& b = f.blocks[i];
        add(out, "  %-11s size %5u  offset %5d  %s%zu\n", block_names[i], b.size, b.offset,
            b.written ? "file offset " : "not written, would be at ", b.file_offset);
    }
    // Raw text is not one of the blocks: it follows directly after the fixed-size header, which is
    // why its offset is a constant. The packed lines are what is left after the first line, so a
    // total of 100 with a first line of 30 gives 70.
    if (f.layout == READER_LAYOUT_COMPILED)
        add(out, "  %-11s size %5zu  (first line %zu, packed lines %zu)  file offset %d\n", "raw text",
            f.raw_total, f.raw_first, f.raw_total - f.raw_first, READER_COMPILED_HEADER_SIZE);
}

void raw_text_text(const ReaderFile& f, std::string* out) {
    if (f.raw_total == 0) {
        add(out, "Raw text: none\n");
        return;
    }
    // When the sizes are not recorded the text cannot be divided, and raw_lines holds the whole of
    // it as its one entry. raw_json reports the same case by a null first_line_size.
    if (f.raw_unsplit) {
        add(out, "Raw text: %zu bytes (sizes not recorded): %s\n", f.raw_total, quote_text(f.raw_lines[0]).c_str());
        return;
    }
    add(out, "Raw text: %zu bytes, %zu line(s)\n", f.raw_total, f.raw_lines.size());
    for (size_t i = 0; i < f.raw_lines.size(); ++i) add(out, "  %zu  %s\n", i + 1, quote_text(f.raw_lines[i]).c_str());
}

void publics_text(const ReaderFile& f, std::string* out) {
    size_t n = f.publics.size();
    add(out, "Publics: %u bytes, %zu entr%s\n", f.publics_used, n, n == 1 ? "y" : "ies");
    for (const ReaderPublic& p : f.publics) {
        add(out, "  %-32s 0x%04x  %s\n", p.name.c_str(), p.address, public_kind(p.kind));
        if (p.reserved_nonzero) add(out, "    (reserved bytes are not 0)\n");
    }
}

// Treats every key that is not a command as a code offset. Keys that lead to second keys must
// therefore be sorted out by the caller first, as key_list_text does.
std::string key_value_text(const Lister& l, const ReaderKey& k) {
    if (k.kind == READER_KEY_COMMAND) return command_text(k.target);
    std::string s = format_text("code 0x%04x", k.target);
    auto name = l.map.code_names.find(k.target);
    if (name != l.map.code_names.end()) s += " <" + name->second + ">";
    return s;
}

void key_list_text(const Lister& l, const ReaderKeyTable& t, const ReaderKeyList& list, const char* indent,
                   std::string* out) {
    if (list.has_prompt) add(out, "%sprompt %s\n", indent, quote_text(list.prompt).c_str());
    if (list.keys.empty()) add(out, "%s(no keys)\n", indent);
    for (const ReaderKey& k : list.keys) {
        // The target here is the place of another key list, not a code offset, so it must not be
        // looked up among the code names.
        if (k.kind == READER_KEY_SECOND_KEYS)
            add(out, "%s%-28s -> second keys at 0x%04x\n", indent, key_text(k.code).c_str(), k.target);
        else
            add(out, "%s%-28s -> %s\n", indent, key_text(k.code).c_str(), key_value_text(l, k).c_str());
    }
    (void)t;
}

void keys_text(const Lister& l, std::string* out) {
    const ReaderKeyData& keys = l.file->keys;
    if (l.file->blocks[READER_BLOCK_KEY_DATA].size == 0) {
        add(out, "Key data: none\n");
        return;
    }
    add(out, "Key data: %u bytes, %u table(s)\n", l.file->blocks[READER_BLOCK_KEY_DATA].size, keys.table_count);
    for (size_t t = 0; t < keys.tables.size(); ++t) {
        const ReaderKeyTable& table = keys.tables[t];
        // The names come from a map file and may be fewer than the tables, so the index is
        // checked. A missing name and an empty one look the same in the output.
        std::string name = t < l.map.keydef_names.size() ? l.map.keydef_names[t] : std::string();
        add(out, "  table %zu at 0x%04zx: %u bytes, %s%s%s\n", t + 1, table.at, table.size,
            table.named ? "key definition" : "top-level key assignments", name.empty() ? "" : " ", name.c_str());
        if (table.second_head_word != 0) add(out, "    (second head word is 0x%04x, not 0)\n", table.second_head_word);
        for (size_t i = 0; i < table.lists.size(); ++i) {
            // The first list of a table holds its own keys. Each further list holds second keys,
            // gets a heading with its offset and is indented two blanks more; that offset is what
            // the arrows in key_list_text can be matched with.
            if (i > 0) add(out, "    second keys at 0x%04zx:\n", table.lists[i].at);
            key_list_text(l, table, table.lists[i], i == 0 ? "    " : "      ", out);
        }
    }
    if (keys.trailing) add(out, "  (%zu byte(s) after the last table)\n", keys.trailing);
}

// ---- Settings of a configuration area ----

// The names of the variables stored at an area offset.
std::string setting_names(int32_t location) {
    std::string names;
    for (const ConfigVar& v : config_var_table) {
        // One location can belong to several variables, and all their names are joined with
        // commas. Variables with a numbered access flag are passed over, so they do not appear as
        // the name of a single setting.
        if (v.location != location || (v.access & (CFG_NUMBERED_SET | CFG_NUMBERED_QUERY))) continue;
        names += names.empty() ? v.name : std::string(", ") + v.name;
    }
    return names;
}

// Reads a little-endian word byte by byte, so the position needs no alignment: bytes 34 12 give
// 0x1234.
uint32_t area_u16(const uint8_t* area, int at) { return area[at] | (area[at + 1] << 8); }

struct Setting {
    bool is_string;
    int number;
    std::string names;
    std::string text;     // string settings
    int value;            // integer settings
    std::string remark;
};

// Collects the string settings first and then the integers, for both output forms. With `all`
// false, those equal to the initial image are left out. The file must have a configuration area,
// since its pointer is read without a test.
std::vector<Setting> settings_of(const ReaderFile& f, bool all) {
    std::vector<Setting> list;
    const uint8_t* area = f.config_area;
    for (const StringSetting& s : string_setting_table) {
        uint32_t capacity = area_u16(area, s.offset), length = area_u16(area, s.offset + 2);
        const uint8_t* text = area + s.offset + STRING_SETTING_HEAD;
        // A string is initial if its length matches and so does its text. The table may store
        // fewer text bytes than the length: with a length of 10 and 4 stored bytes, the loop
        // requires bytes 4 to 9 to be 0.
        bool initial = length == static_cast<uint32_t>(s.initial_length) &&
                       std::memcmp(text, s.initial_text, static_cast<size_t>(s.initial_text_bytes)) == 0;
        for (int i = s.initial_text_bytes; initial && i < s.initial_length; ++i) initial = text[i] == 0;
        // An altered capacity word is reason enough to list a setting whose text is unchanged,
        // because the remark below reports it.
        if (initial && !all && capacity == static_cast<uint32_t>(s.capacity)) continue;
        // The length word comes from the file and could reach beyond the setting's space. It is
        // limited to the capacity in the table before the text is copied.
        if (length > static_cast<uint32_t>(s.capacity)) length = static_cast<uint32_t>(s.capacity);
        Setting out = {true, s.number, setting_names(s.offset), std::string(reinterpret_cast<const char*>(text), length), 0, ""};
        // The length word is read from the area a second time because `length` may have been cut
        // above, and the remark is to show what the file really holds.
        if (capacity != static_cast<uint32_t>(s.capacity) || area_u16(area, s.offset + 2) > capacity)
            out.remark = format_text("capacity word %u, length word %u; the setting holds %d", capacity,
                                     area_u16(area, s.offset + 2), s.capacity);
        list.push_back(out);
    }
    for (int n = 0; n < INT_SETTING_COUNT; ++n) {
        // The words are signed: ff ff reads as -1, not 65535, and only in that form can it equal a
        // negative initial value.
        int value = static_cast<int16_t>(area_u16(area, int_setting_offset(n)));
        if (value == int_setting_initial[n] && !all) continue;
        std::string names = setting_names(int_setting_offset(n));
        // These two integers together hold one 32-bit value, high half first, so each is labelled
        // as its half in place of the names found by location.
        if (n == 73) names = "StartupVideoMode (high half)";
        if (n == 74) names = "StartupVideoMode (low half)";
        list.push_back({false, n, names, "", value, ""});
    }
    return list;
}

void settings_text(const ReaderFile& f, bool all, std::string* out) {
    add(out, "Settings%s:\n", all ? "" : " (those that differ from the initial image)");
    // The positions in the message are fixed text, so they have to be kept in step with
    // SETTINGS_START.
    if (area_u16(f.config_area, SETTINGS_START) != 0) add(out, "  (bytes 329-330 are not 0)\n");
    for (const Setting& s : settings_of(f, all)) {
        if (s.is_string) {
            add(out, "  string %2d  %-22s %s\n", s.number, s.names.c_str(), quote_text(s.text).c_str());
            if (!s.remark.empty()) add(out, "    (%s)\n", s.remark.c_str());
        } else {
            add(out, "  int %3d     %-22s %d\n", s.number, s.names.c_str(), s.value);
        }
    }
}

// ---- Records found in the image, text ----

std::string value_text(const Lister& l, uint32_t value) {
    ReaderCommandValue v = reader_command_value(value);
    if (!v.is_code) return command_text(v.target);
    std::string s = format_text("code 0x%04x", v.target);
    auto name = l.map.code_names.find(v.target);
    if (name != l.map.code_names.end()) s += " <" + name->second + ">";
    return s;
}

// A record's name with where it starts, unless the name says that already.
std::string placed_name(const CodemapRecord& r) {
    // "help at 0x0120" is returned as it is, while "KeyHelp" starting there becomes "KeyHelp at
    // 0x0120". Without the test, names made from an offset would show it twice.
    if (r.name.find(" at 0x") != std::string::npos) return r.name;
    return r.name + format_text(" at 0x%04x", r.start);
}

void menu_text(const Lister& l, const ReaderMenu& m, std::string* out) {
    add(out, "  %s %s at 0x%04x: %zu item(s), flags 0x%04x, width %u, history %u, x %d, y %d%s%s\n",
        (m.flags & READER_MENU_BAR) ? "menubar" : "menu", m.name.c_str(), m.offset, m.items.size(), m.flags,
        m.width, m.history, m.x, m.y, m.title.empty() ? "" : ", title ", m.title.empty() ? "" : quote_text(m.title).c_str());
    // READER_NO_CODE marks a part the menu does not have. It is tested before each such offset is
    // printed, here and for the items below, so an absent body leaves no trace in the text.
    if (m.history_body != READER_NO_CODE) add(out, "    history: code 0x%04x\n", m.history_body);
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ReaderMenuItem& it = m.items[i];
        std::string line = format_text("    %zu  %s  flags 0x%08x", i + 1, quote_text(it.text).c_str(), it.flags);
        if (it.hot_key) line += format_text(", hot key '%c' at %u", it.hot_key, it.hot_position);
        if (it.flags_body != READER_NO_CODE) line += format_text(", flags from code 0x%04x", it.flags_body);
        if (it.argument_body != READER_NO_CODE)
            line += format_text(", %s argument from code 0x%04x, width %d",
                                (it.flags & READER_ITEM_NUMERIC_ARGUMENT) ? "numeric" : "string", it.argument_body,
                                it.argument_width);
        if (it.has_command) line += ", runs " + value_text(l, it.command_value);
        if (it.key_cell != READER_NO_CODE) line += format_text(", key text at 0x%04x", it.key_cell);
        add(out, "%s\n", line.c_str());
        if (it.has_help) add(out, "       help %s\n", quote_text(it.help).c_str());
    }
}

// Indexed like ReaderCmdMap::handler, so the order must not change. cmdmap_json uses the same
// strings as member names.
const char* const handler_names[READER_CMDMAP_HANDLERS] = {"default", "prologue", "epilogue", "startup", "cleanup"};

void cmdmap_text(const Lister& l, const CodemapRecord& r, const ReaderCmdMap& m, std::string* out) {
    add(out, "  %s: %zu entr%s, flags 0x%04x\n", placed_name(r).c_str(), m.entries.size(),
        m.entries.size() == 1 ? "y" : "ies", m.flags);
    for (int i = 0; i < READER_CMDMAP_HANDLERS; ++i)
        if (m.handler[i] != READER_NO_CODE) add(out, "    %-10s code 0x%04x\n", handler_names[i], m.handler[i]);
    if (m.keydef_cell != READER_NO_CODE) add(out, "    %-10s cell at 0x%04x\n", "keydef", m.keydef_cell);
    for (const ReaderCmdMapEntry& e : m.entries) {
        const char* command = reader_command_name(e.command);
        // A command without a name is shown by its number in the brackets. The temporary string
        // lives until the call to add ends, so its pointer is still valid while it is formatted.
        add(out, "    [%s] -> %s\n", command ? command : std::to_string(e.command).c_str(), value_text(l, e.value).c_str());
    }
}

void textdef_text(const CodemapRecord& r, const ReaderTextDef& d, std::string* out) {
    add(out, "  %s: %zu line(s)", placed_name(r).c_str(), d.lines.size());
    // Only help definitions have a window and a title; for data definitions the line ends after
    // the count.
    if (d.help)
        add(out, ", height %u, width %u, x %d, y %d, flags 0x%02x, title %s", d.height, d.width, d.x, d.y, d.flags,
            quote_text(d.title).c_str());
    add(out, "\n");
    for (const std::string& line : d.lines) add(out, "    %s\n", quote_text(line).c_str());
}

// The menus, command maps, help and data definitions found, in the order they lie.
void records_text(const Lister& l, std::string* out) {
    const char* const titles[] = {"Menus:\n", "Command maps:\n", "Help and data definitions:\n"};
    // Makes one pass over the records for each section, which keeps each group in image order
    // without sorting. A heading is printed with the first match, so an empty section leaves no
    // heading.
    for (int section = 0; section < 3; ++section) {
        bool any = false;
        for (const CodemapRecord& r : l.map.records) {
            // Key texts, keydef cells and binary blocks get -1, which matches no section. That
            // also keeps their index of -1 from being used below.
            int of = r.kind == CODEMAP_RECORD_MENU ? 0 : r.kind == CODEMAP_RECORD_CMDMAP ? 1
                   : (r.kind == CODEMAP_RECORD_HELP || r.kind == CODEMAP_RECORD_DATA) ? 2 : -1;
            if (of != section) continue;
            if (!any) add(out, "%s", titles[section]);
            any = true;
            size_t i = static_cast<size_t>(r.index);
            if (section == 0) menu_text(l, l.map.menus[i], out);
            else if (section == 1) cmdmap_text(l, r, l.map.cmdmaps[i], out);
            else textdef_text(r, l.map.textdefs[i], out);
        }
    }
}

// ---- The debugger information, text ----

void debug_text(const ReaderFile& f, std::string* out) {
    const ReaderDebugInfo& d = f.debug;
    add(out, "Macro debugger information: %zu bytes at file offset %zu\n", d.size, d.file_offset);
    // Without the text of the counts there are no tables to show, and the section ends after its
    // first line.
    if (d.counts.text.empty()) return;
    const ReaderDebugCounts& c = d.counts;
    add(out, "  counts: %s procedures, %s locals and parameters, %s globals, %s lines, %s files  (%s)\n",
        shown(c.procedures, "%d").c_str(), shown(c.locals, "%d").c_str(), shown(c.globals, "%d").c_str(),
        shown(c.lines, "%d").c_str(), shown(c.files, "%d").c_str(), quote_text(c.text).c_str());
    add(out, "  files:\n");
    for (const ReaderDebugFile& file : d.files)
        add(out, "    %d  %s  %s\n", file.number, dos_stamp(file.date, file.time).c_str(), file.name.c_str());
    add(out, "  procedures:\n");
    for (const ReaderDebugProcedure& p : d.procedures)
        add(out, "    %-3d %-24s %s-%s  file %s  result %s  %d variable(s) from %d\n", p.number, p.name.c_str(),
            shown(p.address, "0x%04x").c_str(), shown(p.code_end, "0x%04x").c_str(), shown(p.file, "%d").c_str(),
            type_name(p.type).c_str(), p.variable_count, p.first_variable);
    add(out, "  variables:\n");
    for (size_t i = 0; i < d.variables.size(); ++i) {
        const ReaderDebugVariable& v = d.variables[i];
        // A negative procedure index marks a global variable, so it must be tested before the
        // vector is indexed.
        std::string owner = v.procedure >= 0 ? d.procedures[static_cast<size_t>(v.procedure)].name : "(global)";
        // A global's address is a code offset and is shown in hex. Parameters and locals have a
        // signed frame offset, shown with its sign, such as +4 or -2.
        std::string where = v.kind == READER_VAR_GLOBAL ? shown(v.address, "0x%04x") : shown(v.address, "%+d");
        add(out, "    %-3zu %-24s %-24s %-9s %-7s %-16s size %s  file %s\n", i, owner.c_str(), v.name.c_str(),
            variable_kind(v.kind), where.c_str(), type_name(v.type).c_str(), shown(v.size, "%d").c_str(),
            shown(v.file, "%d").c_str());
    }
    add(out, "  lines:\n");
    for (const ReaderDebugLine& line : d.lines) {
        const ReaderDebugFile* file = reader_debug_file(f, line.file);
        add(out, "    %s  %s:%s\n", shown(line.offset, "0x%04x").c_str(),
            file ? file->name.c_str() : shown(line.file, "file %d").c_str(), shown(line.line, "%d").c_str());
    }
}

// ---- The whole listing, text ----

void code_section_text(Lister& l, std::string* out) {
    // The code is written before the records because the labels in the rows carry the names under
    // which the menus and maps are then described.
    add(out, "Code image: %zu bytes\n", l.file->code.size());
    std::vector<Row> rows = code_rows(l);
    code_text(l, rows, out);
    records_text(l, out);
}

void blocks_text(Lister& l, std::string* out) {
    const ReaderFile& f = *l.file;
    // The stages are compared by order: a file that failed part way is listed as far as it was
    // read, and later sections are left out.
    if (f.stage >= READER_STAGE_PUBLICS && f.blocks[READER_BLOCK_PUBLICS].written) publics_text(f, out);
    if (f.stage >= READER_STAGE_KEYS) keys_text(l, out);
    if (f.stage >= READER_STAGE_CODE) code_section_text(l, out);
}

void listing_text(Lister& l, std::string* out) {
    const ReaderFile& f = *l.file;
    // Without a readable signature the text stays empty. The JSON form still gives the size and
    // the error in that case.
    if (f.stage < READER_STAGE_SIGNATURE) return;
    add(out, "Signature: %s (kind %u), version %u, %zu bytes\n", kind_name(f.kind), f.kind, f.version, f.bytes.size());
    switch (f.layout) {
    case READER_LAYOUT_COMPILED:
        if (f.stage < READER_STAGE_HEADER) break;
        entry_points_text(f, out);
        if (f.header.header_word_48 != 0) add(out, "(header bytes 48-49 are 0x%04x, not 0)\n", f.header.header_word_48);
        block_table_text(f, out);
        if (f.stage >= READER_STAGE_RAW_TEXT) raw_text_text(f, out);
        blocks_text(l, out);
        break;
    case READER_LAYOUT_CONFIG_COMPILED:
        if (f.stage < READER_STAGE_HEADER) break;
        interface_header_text(f, out);
        // In this layout the block table and the settings wait for the raw text stage, while a
        // lone configuration area shows both after the header stage. listing_json applies the same
        // conditions and must be changed along with these.
        if (f.stage < READER_STAGE_RAW_TEXT) break;
        block_table_text(f, out);
        settings_text(f, l.options->all_settings, out);
        raw_text_text(f, out);
        blocks_text(l, out);
        break;
    case READER_LAYOUT_CONFIG_AREA:
        if (f.stage < READER_STAGE_HEADER) break;
        interface_header_text(f, out);
        block_table_text(f, out);
        settings_text(f, l.options->all_settings, out);
        break;
    case READER_LAYOUT_INTERFACE_IMAGE:
        if (f.stage < READER_STAGE_HEADER) break;
        interface_header_text(f, out);
        block_table_text(f, out);
        blocks_text(l, out);
        break;
    case READER_LAYOUT_DEBUG_INFO: break;
    }
    // Independent of the layout, since debugger information can follow a compiled file or be the
    // whole of one.
    if (f.debug.present) debug_text(f, out);
}

// ---- The whole listing, JSON ----

void header_json(const ReaderFile& f, Json& j) {
    j.key("entry_points");
    j.begin_object();
    for (int i = 0; i < READER_ENTRY_POINT_COUNT; ++i) j.member_offset(entry_names[i], f.header.entry[i]);
    j.end_object();
    // The object of entry points is already closed here, so returning early leaves the document
    // balanced.
    if (!f.header.has_interface_header) return;
    const ReaderHeader& h = f.header;
    j.key("interface_header");
    j.begin_object();
    j.member_offset("key_assignments", h.key_assignments);
    j.member_offset("prompt_keys", h.prompt_keys);
    j.member("exe_length", h.exe_length);
    j.key("config_installed");
    if (h.config_date || h.config_time) j.value(dos_stamp(h.config_date, h.config_time));
    else j.null();
    j.key("interface_installed");
    if (h.interface_date || h.interface_time) j.value(dos_stamp(h.interface_date, h.interface_time));
    else j.null();
    j.member("image_length", h.image_length);
    j.member("source_name", h.source_name);
    j.end_object();
}

void blocks_json(const ReaderFile& f, Json& j) {
    j.key("blocks");
    j.begin_array();
    for (int i = 0; i < READER_BLOCK_COUNT; ++i) {
        const ReaderBlock& b = f.blocks[i];
        j.begin_object();
        j.member("name", block_names[i]);
        j.member("size", b.size);
        j.member("offset", b.offset);
        j.key("file_offset");
        // A configuration area contains none of the blocks its header describes, so the file
        // offset is null and "written" is false whatever the block record says.
        if (f.layout == READER_LAYOUT_CONFIG_AREA) j.null();
        else j.value(static_cast<int64_t>(b.file_offset));
        j.member_bool("written", b.written && f.layout != READER_LAYOUT_CONFIG_AREA);
        j.end_object();
    }
    j.end_array();
}

void raw_json(const ReaderFile& f, Json& j) {
    j.key("raw_text");
    j.begin_object();
    j.member("size", static_cast<int64_t>(f.raw_total));
    j.key("first_line_size");
    if (f.raw_unsplit) j.null();
    else j.value(static_cast<int64_t>(f.raw_first));
    j.member_bool("sizes_recorded", !f.raw_unsplit);
    j.key("lines");
    j.begin_array();
    for (const std::string& line : f.raw_lines) j.value(line);
    j.end_array();
    j.end_object();
}

void publics_json(const ReaderFile& f, Json& j) {
    j.key("publics");
    j.begin_array();
    for (const ReaderPublic& p : f.publics) {
        j.begin_object();
        j.member("name", p.name);
        j.member("address", p.address);
        j.member("kind", public_kind(p.kind));
        j.member_bool("reserved_nonzero", p.reserved_nonzero);
        j.end_object();
    }
    j.end_array();
}

void keys_json(const Lister& l, Json& j) {
    j.key("key_tables");
    j.begin_array();
    for (size_t n = 0; n < l.file->keys.tables.size(); ++n) {
        const ReaderKeyTable& t = l.file->keys.tables[n];
        j.begin_object();
        j.key("name");
        if (n < l.map.keydef_names.size() && !l.map.keydef_names[n].empty()) j.value(l.map.keydef_names[n]);
        else j.null();
        j.member("offset", static_cast<int64_t>(t.at));
        j.member("size", t.size);
        j.member_bool("key_definition", t.named);
        j.member("second_head_word", t.second_head_word);
        j.key("lists");
        j.begin_array();
        for (const ReaderKeyList& list : t.lists) {
            j.begin_object();
            j.member("offset", static_cast<int64_t>(list.at));
            j.key("prompt");
            if (list.has_prompt) j.value(list.prompt);
            else j.null();
            j.key("keys");
            j.begin_array();
            for (const ReaderKey& k : list.keys) {
                char name[READER_KEY_NAME_MAX];
                // `name` holds something only if the lookup succeeded, so the result is kept and
                // tested before the buffer is written out.
                bool named = keytext_name(k.code, name);
                j.begin_object();
                j.member("code", k.code);
                j.key("name");
                if (named && k.code != READER_KEY_NONE) j.value(name);
                else j.null();
                j.member("value", k.value);
                if (k.kind == READER_KEY_COMMAND) {
                    j.member("kind", "command");
                    j.member("command", k.target);
                    j.member("command_name", reader_command_name(static_cast<int32_t>(k.target)));
                } else if (k.kind == READER_KEY_CODE) {
                    j.member("kind", "code");
                    j.member("target", k.target);
                    auto it = l.map.code_names.find(k.target);
                    j.key("target_name");
                    if (it != l.map.code_names.end()) j.value(it->second);
                    else j.null();
                } else {
                    j.member("kind", "second keys");
                    j.member("target", k.target);
                    // The index of the second list within "lists" is given beside its offset, so a
                    // reader of the document can follow a two-key sequence without comparing
                    // offsets.
                    j.member("list", k.second_list);
                }
                j.end_object();
            }
            j.end_array();
            j.end_object();
        }
        j.end_array();
        j.end_object();
    }
    j.end_array();
}

void value_json(const Lister& l, Json& j, const char* key, uint32_t value) {
    ReaderCommandValue v = reader_command_value(value);
    j.key(key);
    j.begin_object();
    j.member("value", value);
    if (v.is_code) {
        j.member("kind", "code");
        j.member("target", v.target);
        auto it = l.map.code_names.find(v.target);
        j.key("target_name");
        if (it != l.map.code_names.end()) j.value(it->second);
        else j.null();
    } else {
        j.member("kind", "command");
        j.member("command", v.target);
        j.member("command_name", reader_command_name(static_cast<int32_t>(v.target)));
    }
    j.end_object();
}

void code_offset_json(Json& j, const char* key, uint32_t v) {
    j.key(key);
    if (v == READER_NO_CODE) j.null();
    else j.value(static_cast<int64_t>(v));
}

void menu_json(const Lister& l, const ReaderMenu& m, Json& j) {
    j.begin_object();
    j.member("name", m.name);
    j.member("offset", m.offset);
    j.member("end", m.end);
    j.member_bool("menubar", (m.flags & READER_MENU_BAR) != 0);
    j.member("flags", m.flags);
    j.member("width", m.width);
    j.member("history", m.history);
    j.member("x", m.x);
    j.member("y", m.y);
    j.member("title", m.title);
    code_offset_json(j, "history_body", m.history_body);
    j.key("items");
    j.begin_array();
    for (const ReaderMenuItem& it : m.items) {
        j.begin_object();
        j.member("text", it.text);
        j.member("flags", it.flags);
        // An item without a hot key gets an empty string, not null. A hot key outside printable
        // ASCII is escaped by the writer like any other text.
        j.member("hot_key", it.hot_key ? std::string(1, static_cast<char>(it.hot_key)) : std::string());
        j.member("hot_position", it.hot_position);
        code_offset_json(j, "flags_body", it.flags_body);
        code_offset_json(j, "argument_body", it.argument_body);
        j.member("argument_width", it.argument_width);
        // "command" is the one member that is left out when it does not apply; missing help and
        // missing code offsets are written as null.
        if (it.has_command) value_json(l, j, "command", it.command_value);
        code_offset_json(j, "key_text", it.key_cell);
        j.key("help");
        if (it.has_help) j.value(it.help);
        else j.null();
        j.end_object();
    }
    j.end_array();
    j.end_object();
}

void cmdmap_json(const Lister& l, const CodemapRecord& r, const ReaderCmdMap& m, Json& j) {
    j.begin_object();
    j.member("name", r.name);
    j.member("offset", m.offset);
    j.member("end", m.end);
    j.member("flags", m.flags);
    for (int i = 0; i < READER_CMDMAP_HANDLERS; ++i) code_offset_json(j, handler_names[i], m.handler[i]);
    code_offset_json(j, "keydef_cell", m.keydef_cell);
    j.key("entries");
    j.begin_array();
    for (const ReaderCmdMapEntry& e : m.entries) {
        j.begin_object();
        j.member("command", e.command);
        j.member("command_name", reader_command_name(e.command));
        value_json(l, j, "runs", e.value);
        j.end_object();
    }
    j.end_array();
    j.end_object();
}

void textdef_json(const CodemapRecord& r, const ReaderTextDef& d, Json& j) {
    j.begin_object();
    j.member("name", r.name);
    j.member("kind", d.help ? "help" : "data");
    j.member("offset", d.offset);
    j.member("end", d.end);
    if (d.help) {
        j.member("height", d.height);
        j.member("width", d.width);
        j.member("x", d.x);
        j.member("y", d.y);
        j.member("flags", d.flags);
        j.member("title", d.title);
    }
    j.key("lines");
    j.begin_array();
    for (const std::string& line : d.lines) j.value(line);
    j.end_array();
    j.end_object();
}

// The menus, command maps, help and data definitions found, in the order they lie.
void records_json(const Lister& l, Json& j) {
    const char* const keys[] = {"menus", "command_maps", "text_definitions"};
    for (int section = 0; section < 3; ++section) {
        j.key(keys[section]);
        j.begin_array();
        for (const CodemapRecord& r : l.map.records) {
            // The index is -1 for records of other kinds, and the cast then gives a huge number.
            // It is used only behind a test of the kind, so those records are passed over.
            size_t i = static_cast<size_t>(r.index);
            if (section == 0 && r.kind == CODEMAP_RECORD_MENU) menu_json(l, l.map.menus[i], j);
            if (section == 1 && r.kind == CODEMAP_RECORD_CMDMAP) cmdmap_json(l, r, l.map.cmdmaps[i], j);
            if (section == 2 && (r.kind == CODEMAP_RECORD_HELP || r.kind == CODEMAP_RECORD_DATA))
                textdef_json(r, l.map.textdefs[i], j);
        }
        // Unlike the text form, a section without records still appears, as an empty array.
        j.end_array();
    }
}

void code_json_section(Lister& l, Json& j) {
    j.key("code");
    j.begin_object();
    j.member("size", static_cast<int64_t>(l.file->code.size()));
    j.key("bodies");
    j.begin_array();
    for (size_t i = 0; i < l.map.bodies.size(); ++i) {
        const CodemapBody& b = l.map.bodies[i];
        // The code finder can reach one start in several ways, so a body is skipped if an earlier
        // one has the same start and name. The first one found decides the kind and the end that
        // are reported. Unnamed bodies are skipped too. The search is quadratic in the number of
        // bodies.
        bool seen = b.name.empty();
        for (size_t k = 0; k < i && !seen; ++k) seen = l.map.bodies[k].start == b.start && l.map.bodies[k].name == b.name;
        if (seen) continue;
        j.begin_object();
        j.member("start", b.start);
        j.key("end");
        // An end of 0 means that the range is unknown, so it becomes null and not an offset.
        if (b.end) j.value(static_cast<int64_t>(b.end));
        else j.null();
        j.member("kind", body_kind(b.kind));
        j.member("name", b.name);
        j.end_object();
    }
    j.end_array();
    j.key("records");
    j.begin_array();
    for (const CodemapRecord& r : l.map.records) {
        j.begin_object();
        j.member("start", r.start);
        j.member("end", r.end);
        j.member("kind", record_kind(r.kind));
        j.member("name", r.name);
        j.end_object();
    }
    j.end_array();
    std::vector<Row> rows = code_rows(l);
    code_json(l, rows, j);
    j.key("warnings");
    j.begin_array();
    for (const std::string& w : l.map.warnings) j.value(w);
    j.end_array();
    // "code" is closed before the records are written in full, so "menus", "command_maps" and
    // "text_definitions" are members of the document itself, next to "code".
    j.end_object();
    records_json(l, j);
}

void debug_json(const ReaderFile& f, Json& j) {
    const ReaderDebugInfo& d = f.debug;
    j.key("debug");
    // The key is present in each document, with null standing for no debugger information. Its
    // numeric fields go through member_field where the file may show asterisks.
    if (!d.present) {
        j.null();
        return;
    }
    j.begin_object();
    j.member("file_offset", static_cast<int64_t>(d.file_offset));
    j.member("size", static_cast<int64_t>(d.size));
    j.key("counts");
    j.begin_object();
    j.member_field("procedures", d.counts.procedures);
    j.member_field("locals", d.counts.locals);
    j.member_field("globals", d.counts.globals);
    j.member_field("lines", d.counts.lines);
    j.member_field("files", d.counts.files);
    j.member("text", d.counts.text);
    j.end_object();
    j.key("files");
    j.begin_array();
    for (const ReaderDebugFile& file : d.files) {
        j.begin_object();
        j.member("number", file.number);
        j.member("name", file.name);
        j.member("date", file.date);
        j.member("time", file.time);
        j.member("stamp", dos_stamp(file.date, file.time));
        j.end_object();
    }
    j.end_array();
    j.key("procedures");
    j.begin_array();
    for (const ReaderDebugProcedure& p : d.procedures) {
        j.begin_object();
        j.member("number", p.number);
        j.member("name", p.name);
        j.member_field("file", p.file);
        j.member_field("address", p.address);
        j.member_field("code_end", p.code_end);
        j.member("variable_count", p.variable_count);
        j.member("first_variable", p.first_variable);
        j.member_field("type", p.type);
        j.member("result", type_name(p.type));
        j.member_field("kind", p.kind);
        j.end_object();
    }
    j.end_array();
    j.key("variables");
    j.begin_array();
    for (const ReaderDebugVariable& v : d.variables) {
        j.begin_object();
        j.member("name", v.name);
        j.member("kind", variable_kind(v.kind));
        j.key("procedure");
        if (v.procedure >= 0) j.value(d.procedures[static_cast<size_t>(v.procedure)].name);
        else j.null();
        j.member_field("address", v.address);
        j.member_field("type", v.type);
        j.member("type_name", type_name(v.type));
        j.member_field("size", v.size);
        j.member_field("file", v.file);
        j.end_object();
    }
    j.end_array();
    j.key("lines");
    j.begin_array();
    for (const ReaderDebugLine& line : d.lines) {
        j.begin_object();
        j.member_field("file", line.file);
        j.member_field("offset", line.offset);
        j.member_field("line", line.line);
        j.end_object();
    }
    j.end_array();
    j.end_object();
}

void settings_json(const ReaderFile& f, bool all, Json& j) {
    j.key("settings");
    j.begin_array();
    for (const Setting& s : settings_of(f, all)) {
        j.begin_object();
        j.member("kind", s.is_string ? "string" : "integer");
        j.member("number", s.number);
        // The names are one string joined by commas, the same as in the text form, and not an
        // array.
        j.member("names", s.names);
        if (s.is_string) j.member("value", s.text);
        else j.member("value", s.value);
        if (!s.remark.empty()) j.member("remark", s.remark);
        j.end_object();
    }
    j.end_array();
}

void listing_json(Lister& l, std::string* out) {
    const ReaderFile& f = *l.file;
    Json j = {out, {}, false};
    j.begin_object();
    j.member("format", "ardump listing 1");
    j.member("size", static_cast<int64_t>(f.bytes.size()));
    // Only a file that passed the last stage counts as well formed. For any other, "error" says
    // why reading stopped, and the members that follow show what had been read by then.
    j.member_bool("well_formed", f.stage == READER_STAGE_ALL);
    j.key("error");
    if (f.stage == READER_STAGE_ALL) j.null();
    else j.value(f.error);
    if (f.stage >= READER_STAGE_SIGNATURE) {
        j.key("signature");
        j.begin_object();
        j.member("kind", f.kind);
        j.member("kind_name", kind_name(f.kind));
        j.member("version", f.version);
        j.member("layout", layout_name(f.layout));
        j.end_object();
    }
    // A file that consists of debugger information alone has no header or blocks, so these members
    // are left out altogether.
    bool blocks = f.layout != READER_LAYOUT_DEBUG_INFO && f.stage >= READER_STAGE_HEADER;
    if (blocks) {
        if (f.layout == READER_LAYOUT_COMPILED) j.member("header_word_48", f.header.header_word_48);
        header_json(f, j);
        if (f.layout != READER_LAYOUT_CONFIG_COMPILED || f.stage >= READER_STAGE_RAW_TEXT) blocks_json(f, j);
    }
    // The area becomes available at a different stage in each layout: with the header for a lone
    // configuration area, with the raw text otherwise. The pointer is tested first because
    // settings_of reads through it directly.
    if (f.config_area && f.stage >= (f.layout == READER_LAYOUT_CONFIG_AREA ? READER_STAGE_HEADER : READER_STAGE_RAW_TEXT))
        settings_json(f, l.options->all_settings, j);
    if (blocks && f.layout != READER_LAYOUT_CONFIG_AREA && f.layout != READER_LAYOUT_INTERFACE_IMAGE &&
        f.stage >= READER_STAGE_RAW_TEXT)
        raw_json(f, j);
    if (f.stage >= READER_STAGE_PUBLICS && f.has_blocks) publics_json(f, j);
    if (f.stage >= READER_STAGE_KEYS && f.has_blocks) keys_json(l, j);
    if (f.stage >= READER_STAGE_CODE) code_json_section(l, j);
    debug_json(f, j);
    j.end_object();
}

}  // namespace

void listing_write(const ReaderFile& file, const ListingOptions& options, Listing* out) {
    *out = Listing{};
    // The Lister keeps pointers to the arguments and lives only for this call. The empty braces
    // leave the code map and the tables empty, which is the right state for a file that was not
    // read as far as its code.
    Lister l = {&file, &options, out, {}, {}, {}, {}, {}};
    if (file.stage >= READER_STAGE_CODE) codemap_build(file, options.map, &l.map);
    // Has to follow codemap_build, as the labels are taken from the bodies, globals and records of
    // the finished map.
    collect_labels(l);
    const ReaderDebugInfo& d = file.debug;
    for (const ReaderDebugVariable& v : d.variables)
        if (v.procedure >= 0 && v.address != READER_NOT_SHOWN) l.locals[v.procedure].emplace(v.address, v.name);
    for (size_t i = 0; i < d.lines.size(); ++i)
        if (d.lines[i].offset != READER_NOT_SHOWN) l.lines_at[static_cast<uint32_t>(d.lines[i].offset)].push_back(i);
    // A request for source lines cannot be met without a line table. The listing is still written,
    // and the note says why no lines appear.
    if (options.source && !d.present) out->notes.push_back("the file has no debugger information: no source lines");
    if (options.json)
        listing_json(l, &out->text);
    else
        listing_text(l, &out->text);
}
