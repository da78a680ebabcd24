// The inspector's reader: checks the layout of a compiled file and lists its header, block
// table, raw text lines, publics, key tables and a disassembly of the code image. The
// instruction rows come from the compiler's own table (tables/opcodes.def), so the
// listing decodes exactly what the code generator encodes.
//
// Where code starts: the image interleaves code and global data, and nothing in the file
// marks the boundary. The reader starts from the offsets that are known to be code — the
// entry points Main, WhenLoaded and WhenPurged, every public procedure and every key-table
// value that is a body or procedure address — and follows the instruction stream from
// each: through conditional jumps, to the destinations of jumps, LOOPCMD and CALL, and
// stopping after RET, HALT and unconditional jumps. Every byte reached that way is code;
// every other byte is shown as data. So a procedure that is neither public nor called
// from reached code (nor bound to a key) is listed as data, and so are menu records and
// routines of binary blocks (reached only through MENUCALL and CALLBIN).
#include "dump.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "sections/cfgarea.h"
#include "output/out.h"
#include "sections/key.h"
#include "symbols/builtin.h"
#include "tables/opcodes.h"
#include "tables/settings.h"

// ---- Text helpers ----

[[gnu::format(printf, 2, 3)]] static void add(std::string* out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need, which may exceed the buffer. A
    // longer piece is therefore cut to the 511 bytes that were really written, and a negative
    // result appends nothing.
    if (n > 0) out->append(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

// A text in double quotes, with quotes, backslashes and bytes outside 32..126 escaped.
static std::string quote_text(const uint8_t* text, size_t n) {
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        uint8_t c = text[i];
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            s += static_cast<char>(c);
        } else {
            char esc[8];
            // Two hex digits at all times, so a line feed is shown as \x0a and the character after
            // it cannot be read as part of the escape.
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            s += esc;
        }
    }
    return s + "\"";
}

// Passes the string's own size, so NUL bytes inside the text are shown as \x00 and do not end it.
static std::string quote_text(const std::string& text) {
    return quote_text(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// ---- Checked reading ----

struct Bytes {
    // A view of bytes owned by the caller. The accessors below do not check their range: a reader
    // calls has() first, or relies on a check made by its caller.
    const uint8_t* p;
    size_t n;

    // Written with a subtraction because at + length could wrap around for a huge length. n - at
    // is reached only when at <= n, so it cannot wrap either.
    bool has(size_t at, size_t length) const { return at <= n && length <= n - at; }
    uint32_t u8(size_t at) const { return p[at]; }
    // Little-endian: the bytes 34 12 give 0x1234.
    uint32_t u16(size_t at) const { return p[at] | (p[at + 1] << 8); }
    uint32_t u32(size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    int32_t s32(size_t at) const { return static_cast<int32_t>(u32(at)); }
    // Offsets in the result count from `at`, and the range is not checked here.
    Bytes sub(size_t at, size_t length) const { return {p + at, length}; }
};

// What the reading functions share for one call of dump_file: where the listing and the error text
// go, and the options. It owns none of them.
struct Reader {
    std::string* out;
    std::string* error;
    const DumpOptions* options;
};

// Sets the error text and returns false, so that a reader can end with `return fail(...)`. Lines
// already added to the listing stay there.
[[gnu::format(printf, 2, 3)]] static bool fail(Reader& r, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *r.error = buffer;
    return false;
}

// ---- Signature ----

static bool signature_letters_match(const Bytes& b) {
    static const uint8_t letters[SIGNATURE_SEARCH_SIZE] = {0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z'};
    // The whole signature must be present although only its letters are compared; callers rely on
    // this when they read the kind byte without a check of their own.
    return b.has(0, SIGNATURE_SIZE) && std::memcmp(b.p, letters, sizeof letters) == 0;
}

// A null result means an unknown kind, which dump_file refuses before it chooses a reader.
static const char* kind_name(uint32_t kind) {
    switch (kind) {
    case KIND_COMPILED: return "compiled macro file";
    case KIND_CONFIG_FILE: return "configuration area";
    case KIND_DEBUG_INFO: return "macro debugger information";
    case KIND_CONFIG_INITIAL: return "configuration area (initial or installed)";
    case KIND_CONFIG_ALT_MARK: return "configuration area (installed, alternate mark)";
    default: return nullptr;
    }
}

// ---- Packed texts ----

struct UnitReader {
    // Reads packed text in half-byte units, the low half of a byte before the high half: the byte
    // 0x21 gives 1 and then 2.
    Bytes b;
    size_t pos;  // byte of the next unit
    bool high;   // the next unit is the high half

    bool next(int* unit) {
        if (pos >= b.n) return false;
        uint32_t byte = b.u8(pos);
        *unit = high ? static_cast<int>(byte >> 4) : static_cast<int>(byte & 15);
        // The position moves on only after the high half. While `high` is set, the byte at pos is
        // half used, which the size check at the end of unpacking has to count.
        if (high) ++pos;
        high = !high;
        return true;
    }
};

// A symbol whose first unit `c` has been read: a table code, or the escape and two halves.
static bool finish_symbol(UnitReader& u, const uint8_t* table, int c, uint8_t* byte) {
    if (c < PACKED_TABLE_SIZE) {
        *byte = table[c];
        return true;
    }
    if (c != PACKED_ESCAPE) return false;  // a run may not stand where a symbol is expected
    int hi, lo;
    // The escaped byte comes with its high half first. The units 4 and 1 after the escape, which
    // fill one byte as 0x14, stand for 0x41.
    if (!u.next(&hi) || !u.next(&lo)) return false;
    *byte = static_cast<uint8_t>(hi << 4 | lo);
    return true;
}

bool dump_unpack_texts(const uint8_t* bytes, size_t size, std::vector<std::string>* entries,
                       std::string* error) {
    // The data is a 16-bit entry count, the table of direct symbols, then the entries as a stream
    // of units. On failure `entries` keeps those finished before the error.
    entries->clear();
    Bytes b = {bytes, size};
    // No bytes at all is a valid block without entries; any other size needs the full head.
    if (size == 0) return true;
    if (!b.has(0, PACKED_HEADER_SIZE)) {
        *error = "packed text of " + std::to_string(size) + " bytes is shorter than its " +
                 std::to_string(PACKED_HEADER_SIZE) + "-byte head";
        return false;
    }
    uint32_t count = b.u16(0);
    const uint8_t* table = bytes + 2;
    // The one reader runs through all entries, so an entry may start in the middle of a byte.
    UnitReader u = {b, PACKED_HEADER_SIZE, false};
    for (uint32_t e = 0; e < count; ++e) {
        int hi, lo;
        if (!u.next(&hi) || !u.next(&lo)) {
            *error = "packed text ends inside the length of entry " + std::to_string(e + 1);
            return false;
        }
        // The length takes two units, high one first: 1 and 4 give 20. An entry thus holds at most
        // 255 bytes, and it may be empty.
        size_t length = static_cast<size_t>(hi * 16 + lo);
        std::string text;
        // The length counts unpacked bytes, not units, so the loop watches the text grow.
        while (text.size() < length) {
            int c;
            if (!u.next(&c)) {
                *error = "packed text ends inside entry " + std::to_string(e + 1);
                return false;
            }
            uint8_t byte;
            size_t copies = 1;
            // A run is its marker, a count unit and one symbol. That symbol may be an escape but
            // not another run, which finish_symbol refuses.
            if (c == PACKED_RUN) {
                int k;
                if (!u.next(&k) || !u.next(&c)) {
                    *error = "packed text ends inside a run of entry " + std::to_string(e + 1);
                    return false;
                }
                // The shortest run is two copies, so the count is stored less two: 0 stands for 2
                // and 15 for 17.
                copies = static_cast<size_t>(k + 2);
            }
            if (!finish_symbol(u, table, c, &byte)) {
                *error = "bad symbol in entry " + std::to_string(e + 1) + " near byte " +
                         std::to_string(u.pos);
                return false;
            }
            // Only a run can trip this, since the loop condition leaves room for one byte. With 3
            // bytes left, a run of 5 is an error and is not cut short.
            if (text.size() + copies > length) {
                *error = "a run passes the end of entry " + std::to_string(e + 1);
                return false;
            }
            text.append(copies, static_cast<char>(byte));
        }
        entries->push_back(text);
    }
    // When the low half of a byte was the last unit read, that byte counts as used: pos 20 with
    // `high` set means 21 bytes.
    size_t used = u.high ? u.pos + 1 : u.pos;
    // After an odd number of units the last high half is padding, and it has to be 0.
    if (u.high && (b.u8(u.pos) >> 4) != 0) {
        *error = "packed text: the padding unit is not 0";
        return false;
    }
    // Bytes left over mean that the count or the block size is wrong, so the data has to be used
    // up exactly.
    if (used != size) {
        *error = "packed text of " + std::to_string(count) + " entries uses " +
                 std::to_string(used) + " of its " + std::to_string(size) + " bytes";
        return false;
    }
    return true;
}

// ---- Keys ----

// A key code in hex and its name as the compiler reads and writes it.
static std::string key_text(uint32_t code) {
    char name[KEY_NAME_MAX];
    char buffer[16 + KEY_NAME_MAX];
    // Tested before the name lookup, because this code marks the absence of a key.
    if (code == KEY_NONE) return "0xffff (no key)";
    if (key_name(static_cast<int32_t>(code), name))
        std::snprintf(buffer, sizeof buffer, "0x%04x <%s>", code, name);
    else
        std::snprintf(buffer, sizeof buffer, "0x%04x (no name)", code);
    return buffer;
}

static std::string key_value_text(uint32_t value) {
    char buffer[64];
    // One number space holds both kinds of value: below 256 it is a built-in command, from 256 on
    // a code offset plus 256. So 300 is shown as code 0x002c.
    if (value < 256) {
        std::snprintf(buffer, sizeof buffer, "command %u", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "code 0x%04x", value - 256);
    }
    return buffer;
}

// An offset known to be code, with the name that labels it in the listing. The header, publics and
// key readers collect these, and read_blocks hands them to dump_code.
struct Seed {
    uint32_t offset;
    std::string name;
};

// One list of a key table: prompt, count, codes, values. Second-key lists are read when
// `second_keys` is null (they may not nest).
static bool read_key_list(Reader& r, const Bytes& area, size_t table_end, size_t first_list,
                          size_t at, const char* indent, std::vector<size_t>* second_keys,
                          std::vector<Seed>* seeds) {
    // Three bytes are the least a list can have: the prompt length and the 16-bit key count. The
    // caller has made sure that table_end lies within the area, so the later checks against
    // table_end are enough.
    if (!area.has(at, 3) || at + 3 > table_end)
        return fail(r, "key data: list at 0x%04zx passes the end of its table", at);
    // This length includes the closing NUL, so a prompt of 5 characters is stored as 6 and 0 means
    // that there is none.
    size_t prompt = area.u8(at);
    size_t count_at = at + 1 + prompt;
    if (count_at + 2 > table_end)
        return fail(r, "key data: prompt of the list at 0x%04zx passes the end of its table", at);
    if (prompt > 0) {
        if (area.u8(count_at - 1) != 0)
            return fail(r, "key data: prompt of the list at 0x%04zx is not NUL-terminated", at);
        add(r.out, "%sprompt %s\n", indent, quote_text(area.p + at + 1, prompt - 1).c_str());
    }
    size_t n = area.u16(count_at);
    // All codes come first, then all values. For a list at 0x10 with no prompt and 2 keys, the
    // count is at 0x11, the codes at 0x13, the values at 0x17, and the list ends at 0x1f.
    size_t codes = count_at + 2, values = codes + 2 * n;
    // An empty list takes 4 bytes although its prompt length and count fill only 3.
    if (n == 0 && prompt == 0 && at + 4 > table_end)
        return fail(r, "key data: empty list at 0x%04zx is shorter than 4 bytes", at);
    if (values + 4 * n > table_end)
        return fail(r, "key data: the %zu keys of the list at 0x%04zx pass the end of its table",
                    n, at);
    if (n == 0) add(r.out, "%s(no keys)\n", indent);
    for (size_t i = 0; i < n; ++i) {
        uint32_t code = area.u16(codes + 2 * i);
        uint32_t value = area.u32(values + 4 * i);
        // The top bit marks a key that begins a two-key sequence; the other 31 bits then locate
        // the list of its second keys.
        if (value & 0x80000000u) {
            // Refusing a further level keeps the depth at two, so offsets that lead back to an
            // earlier list cannot make the reading go round for ever.
            if (second_keys == nullptr)
                return fail(r, "key data: a second key at 0x%04zx has keys of its own",
                            codes + 2 * i);
            // The offset counts from the table's first list, not from the list being read. With
            // the first list at 0x06, the value 0x80000020 leads to 0x26.
            size_t list = first_list + (value & 0x7FFFFFFFu);
            add(r.out, "%s%-28s -> second keys at 0x%04zx\n", indent, key_text(code).c_str(),
                list);
            // Kept for later and not read at once, so that the rows of this list stay together in
            // the listing.
            second_keys->push_back(list);
        } else {
            add(r.out, "%s%-28s -> %s\n", indent, key_text(code).c_str(),
                key_value_text(value).c_str());
            // Only a code value gives a place to start disassembling; a command number has no
            // offset in the image.
            if (value >= 256) seeds->push_back({value - 256, "key " + key_text(code)});
        }
    }
    return true;
}

// Reads one table, its first list and then the lists of second keys that the first one names. *end
// is set only on success, to the offset just behind the table.
static bool read_key_table(Reader& r, const Bytes& area, size_t at, int number, size_t* end,
                           std::vector<Seed>* seeds) {
    if (!area.has(at, 4)) return fail(r, "key data: table %d passes the end of the area", number);
    uint32_t head = area.u16(at);
    // The low 15 bits are the size with the head included, the top bit tells the kind of table.
    // 0x8010 is a key definition of 16 bytes.
    size_t size = head & 0x7FFF;
    // The least size is the 4-byte head plus the 4 bytes of an empty list. The check against the
    // area is what lets read_key_list test against table_end alone.
    if (size < 8 || !area.has(at, size))
        return fail(r, "key data: table %d at 0x%04zx claims %zu bytes, the area has %zu", number,
                    at, size, area.n - at);
    add(r.out, "  table %d at 0x%04zx: %zu bytes, %s\n", number, at, size,
        (head & 0x8000) ? "key definition" : "top-level key assignments");
    // Listed as an oddity and not treated as an error, since nothing else here depends on this
    // word.
    if (area.u16(at + 2) != 0) add(r.out, "    (second head word is 0x%04x, not 0)\n", area.u16(at + 2));
    size_t first_list = at + 4, table_end = at + size;
    std::vector<size_t> second_keys;
    if (!read_key_list(r, area, table_end, first_list, first_list, "    ", &second_keys, seeds))
        return false;
    // Passing nullptr for second_keys tells read_key_list that it is on the second level.
    for (size_t list : second_keys) {
        add(r.out, "    second keys at 0x%04zx:\n", list);
        if (!read_key_list(r, area, table_end, first_list, list, "      ", nullptr, seeds))
            return false;
    }
    *end = table_end;
    return true;
}

// An empty block means no key data. Otherwise a 16-bit table count comes first and the tables
// follow one after another.
static bool read_key_data(Reader& r, const Bytes& area, std::vector<Seed>* seeds) {
    if (area.n == 0) {
        add(r.out, "Key data: none\n");
        return true;
    }
    if (!area.has(0, 2)) return fail(r, "key data: %zu byte(s), no table count", area.n);
    uint32_t tables = area.u16(0);
    add(r.out, "Key data: %zu bytes, %u table(s)\n", area.n, tables);
    size_t at = 2;
    // `at` goes in by value and also by address for the end, so a finished table moves it to the
    // start of the next.
    for (uint32_t t = 0; t < tables; ++t)
        if (!read_key_table(r, area, at, static_cast<int>(t + 1), &at, seeds)) return false;
    // Left-over bytes are only noted here, while read_publics treats them as an error.
    if (at != area.n) add(r.out, "  (%zu byte(s) after the last table)\n", area.n - at);
    return true;
}

// ---- Publics ----

static const char* public_kind(uint32_t kind) {
    switch (kind) {
    case 0: return "public";
    case 1: return "main entry";
    case 2: return "protected";
    default: return nullptr;
    }
}

// An entry is a 16-bit length, a 16-bit address, a kind byte, 8 reserved bytes, a name length and
// the name. The name therefore starts at byte 14 of its entry.
static bool read_publics(Reader& r, const Bytes& area, std::vector<Seed>* seeds) {
    if (!area.has(0, 4)) return fail(r, "publics: block of %zu bytes has no 4-byte head", area.n);
    size_t used = area.u16(0);
    uint32_t count = area.u16(2);
    if (used != area.n)
        return fail(r, "publics: head says %zu bytes used, the block has %zu", used, area.n);
    add(r.out, "Publics: %zu bytes, %u entr%s\n", used, count, count == 1 ? "y" : "ies");
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // The 14 fixed bytes have to be there before the name length at byte 13 can be read.
        if (!area.has(at, 14))
            return fail(r, "publics: entry %u at %zu passes the end of the block", i + 1, at);
        // The stored length leaves out its own two bytes. An entry with a name of 4 characters
        // stores 16 and takes 18 bytes.
        size_t length = area.u16(at) + 2;
        size_t name_length = area.u8(at + 13);
        // The entry length and the name length state the same thing twice; an entry where they
        // disagree is refused, because the next entry could not be found reliably.
        if (length != name_length + 14 || !area.has(at, length))
            return fail(r, "publics: entry %u at %zu has length %zu for a name of %zu", i + 1, at,
                        length, name_length);
        uint32_t address = area.u16(at + 2), kind = area.u8(at + 4);
        const char* kind_text = public_kind(kind);
        if (kind_text == nullptr)
            return fail(r, "publics: entry %u has the unknown kind %u", i + 1, kind);
        std::string name(reinterpret_cast<const char*>(area.p + at + 14), name_length);
        add(r.out, "  %-32s 0x%04x  %s\n", name.c_str(), address, kind_text);
        for (int z = 5; z < 13; ++z)
            if (area.u8(at + z) != 0) {
                add(r.out, "    (reserved bytes are not 0)\n");
                break;
            }
        // 0xFFFF stands for no address, so such an entry is listed but gives no start for the
        // disassembly.
        if (address != 0xFFFF) seeds->push_back({address, name});
        at += length;
    }
    // The entries have to fill the block exactly; a wrong count shows up here even when each entry
    // was well formed.
    if (at != used)
        return fail(r, "publics: the %u entries end at %zu of %zu bytes", count, at, used);
    return true;
}

// ---- Code image ----

enum ByteRole : uint8_t { ROLE_DATA, ROLE_START, ROLE_INSIDE };

struct Instruction {
    size_t length;             // 0: not an instruction (unknown byte or cut off by the end)
    bool ends_flow;            // nothing after it is reached through it
    std::vector<size_t> code_targets;  // destinations that are code
    std::string text;          // mnemonic and operands
};

// The instructions whose relative operand is a destination in code. CALL is not among them because
// its operand is an absolute offset, which decode handles separately.
static bool is_jump(int32_t op) {
    return op == OP_JMP || op == OP_JT || op == OP_JF || op == OP_JMPS || op == OP_JTS ||
           op == OP_JFS || op == OP_LOOPCMD;
}

// Sign extension follows the operand kind: the byte 0xFE is -2 when signed and 254 otherwise. For
// a string operand the value is its length. The bytes must already be known to lie in the image.
static int32_t operand_value(const Bytes& b, size_t at, OperandKind kind) {
    switch (operand_size(kind)) {
    case 1: return operand_is_signed(kind) ? static_cast<int8_t>(b.u8(at)) : b.u8(at);
    case 2: return operand_is_signed(kind) ? static_cast<int16_t>(b.u16(at)) : b.u16(at);
    case 4: return b.s32(at);
    default: return 0;
    }
}

// Text of one operand at `at`; jumps' destinations are absolute offsets.
static std::string operand_text(const Bytes& b, size_t at, OperandKind kind, int32_t value) {
    char buffer[64];
    switch (kind) {
    case OPND_CODE8:
    case OPND_CODE16:
        std::snprintf(buffer, sizeof buffer, "0x%04x", static_cast<uint32_t>(value));
        break;
    case OPND_REL8:
    case OPND_REL16: {
        // A relative operand counts from its own position, not from the end of the instruction. An
        // operand at 0x0101 with the value 5 leads to 0x0106.
        long dest = static_cast<long>(at) + value;
        // The mask keeps a negative destination to 8 hex digits where long has 64 bits. A
        // destination outside the image is shown as such here, and decode does not queue it.
        std::snprintf(buffer, sizeof buffer, "-> 0x%04lx%s", dest & 0xFFFFFFFFL,
                      dest < 0 || static_cast<size_t>(dest) >= b.n ? " (outside the image)" : "");
        break;
    }
    case OPND_STR16:
        // The characters start after the 16-bit length. decode has checked that they lie in the
        // image before it asks for this text.
        return quote_text(b.p + at + 2, static_cast<size_t>(value));
    default:
        std::snprintf(buffer, sizeof buffer, "%d", value);
        break;
    }
    return buffer;
}

// The name of built-in command `number` (numbers are unique, except 0 for the
// unavailable ones, which is "Unknown"), or nullptr.
static const char* command_name(int32_t number) {
    // Filled on the first call and kept for later ones, so that a lookup does not search the whole
    // table of built-ins.
    static std::map<int32_t, const char*> names;
    if (names.empty())
        for (int i = 0; i < BUILTIN_COUNT; ++i) {
            const BuiltinEntry& e = builtin_entry(i);
            // Several entries may share number 0; only the one called "Unknown" is let in for it.
            // emplace would keep the first name if a number came twice.
            if (e.number > 0 || std::strcmp(e.name, "Unknown") == 0) names.emplace(e.number, e.name);
        }
    auto it = names.find(number);
    return it == names.end() ? nullptr : it->second;
}

static Instruction decode(const Bytes& b, size_t at) {
    // This is also the result for failure: the early returns that follow leave the length at 0,
    // which trace takes to mean that no instruction starts here.
    Instruction in = {0, true, {}, ""};
    int32_t op = static_cast<int32_t>(b.u8(at));
    char buffer[64];
    // These bytes are built-in commands in themselves, one byte long and without operands, so they
    // need no row of the opcode table.
    if (op <= OPCODE_LAST_COMMAND) {
        const char* name = command_name(op);
        std::snprintf(buffer, sizeof buffer, "CMD %d%s%s", op, name ? "  ; " : "", name ? name : "");
        in = {1, false, {}, buffer};
        return in;
    }
    const OpcodeInfo& row = opcode_info(op);
    if (row.name == nullptr) return in;
    // The table gives the length without the characters of a string operand. Those are added once
    // the length word has been read.
    size_t length = static_cast<size_t>(opcode_length(op));
    if (!b.has(at, length)) return in;
    std::string text = row.name;
    size_t pos = at + 1;
    for (OperandKind kind : row.operand) {
        if (kind == OPND_NONE) break;
        int32_t value = operand_value(b, pos, kind);
        if (kind == OPND_STR16) {
            // The string's length comes from the image itself, so it is checked before the
            // characters are read.
            if (!b.has(pos + 2, static_cast<size_t>(value))) return in;
            length += static_cast<size_t>(value);
        }
        text += " " + operand_text(b, pos, kind, value);
        if ((kind == OPND_REL8 || kind == OPND_REL16) && is_jump(op)) {
            long dest = static_cast<long>(pos) + value;
            // Destinations outside the image are dropped, so trace is not sent to an offset
            // without a byte. The same holds for CALL below.
            if (dest >= 0 && static_cast<size_t>(dest) < b.n) in.code_targets.push_back(dest);
        }
        if (kind == OPND_CODE16 && op == OP_CALL && static_cast<size_t>(value) < b.n)
            in.code_targets.push_back(static_cast<size_t>(value));
        pos += operand_size(kind);
    }
    if (op >= OP_CMDEXT1 && op <= OP_CMDEXT5) {
        // Commands past the one-byte range take a prefix opcode and a byte. A prefix one above
        // OPCODE_EXT_BASE followed by the byte 5 is command 261.
        int32_t command = (op - OPCODE_EXT_BASE) * 256 + static_cast<int32_t>(b.u8(at + 1));
        // An extended operation's name has precedence; the built-in commands are searched only
        // when there is none.
        const char* name = extended_op_name(command);
        if (name == nullptr) name = command_name(command);
        std::snprintf(buffer, sizeof buffer, "  ; command %d%s%s", command, name ? " " : "",
                      name ? name : "");
        text += buffer;
    }
    // Set only at the end, so an instruction cut off by the end of the image keeps length 0 and
    // trace ignores the targets already collected for it.
    in.length = length;
    // Conditional jumps, LOOPCMD and CALL are not listed here, because the instruction after them
    // can be reached too.
    in.ends_flow = op == OP_RET || op == OP_HALT || op == OP_JMP || op == OP_JMPS;
    in.text = text;
    return in;
}

// Marks every instruction reachable from `start`; queues the code destinations found.
// A path that runs into the middle of an instruction, or over the start of one, or onto
// a byte that is no instruction, stops there with a warning.
static void trace(const Bytes& b, size_t start, std::vector<uint8_t>& role,
                  std::vector<size_t>& work, std::map<size_t, std::string>& notes,
                  std::vector<std::string>& warnings) {
    char buffer[96];
    size_t at = start;
    // Meeting an instruction that is already marked means that the rest of the path is known. This
    // also ends the tracing of loops, since each pass marks a new instruction or returns.
    while (at < b.n && role[at] != ROLE_START) {
        if (role[at] == ROLE_INSIDE) {
            std::snprintf(buffer, sizeof buffer, "code reached at 0x%04zx, inside an instruction", at);
            warnings.push_back(buffer);
            return;
        }
        Instruction in = decode(b, at);
        if (in.length == 0) {
            // The byte keeps its role as data, and the note lets the listing show where the path
            // broke off.
            notes[at] = "not an instruction";
            return;
        }
        // The whole length is tested before any byte is marked, so a refused instruction leaves no
        // half-written roles behind.
        for (size_t i = at + 1; i < at + in.length; ++i)
            if (role[i] != ROLE_DATA) {
                std::snprintf(buffer, sizeof buffer,
                              "the instruction at 0x%04zx overlaps code at 0x%04zx", at, i);
                warnings.push_back(buffer);
                return;
            }
        role[at] = ROLE_START;
        for (size_t i = at + 1; i < at + in.length; ++i) role[i] = ROLE_INSIDE;
        // Destinations are queued and not followed by recursion, so long chains of jumps and calls
        // do not deepen the stack.
        for (size_t t : in.code_targets) work.push_back(t);
        if (in.ends_flow) return;
        at += in.length;
    }
}

// At most `shown` bytes are printed, with ".." for the rest. Seven bytes and the mark take 23
// characters, as eight bytes without it do, which is the width of the listing's column.
static std::string hex_bytes(const uint8_t* p, size_t n, size_t shown) {
    std::string s;
    char buffer[8];
    for (size_t i = 0; i < n && i < shown; ++i) {
        std::snprintf(buffer, sizeof buffer, i ? " %02x" : "%02x", p[i]);
        s += buffer;
    }
    if (n > shown) s += " ..";
    return s;
}

// Works in two passes: the first marks code from the seeds until no destination is left, the
// second walks the image from 0 and prints it. Printing has to wait, because a later path may
// still turn data into code.
void dump_code(const uint8_t* code, size_t size, const std::vector<uint32_t>& seeds,
               const std::vector<std::string>& seed_names, std::string* listing) {
    Bytes b = {code, size};
    std::vector<uint8_t> role(size, ROLE_DATA);
    std::map<size_t, std::string> labels, notes;
    std::vector<std::string> warnings;
    std::vector<size_t> work;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string& name = i < seed_names.size() ? seed_names[i] : std::string("code");
        // An offset from the file may lie past the image. It is reported and skipped, because a
        // label there could never be printed.
        if (seeds[i] >= size) {
            add(listing, "  (%s at 0x%04x lies outside the code image)\n", name.c_str(), seeds[i]);
            continue;
        }
        std::string& label = labels[seeds[i]];
        // Several names may share one offset, as when a key is bound to a public procedure; they
        // are joined into one label.
        label += label.empty() ? name : ", " + name;
        work.push_back(seeds[i]);
    }
    // The last offset added is traced first. Where two paths disagree about instruction
    // boundaries, the one traced earlier keeps its marks and the other gives a warning.
    while (!work.empty()) {
        size_t at = work.back();
        work.pop_back();
        trace(b, at, role, work, notes, warnings);
    }
    size_t at = 0;
    while (at < size) {
        auto label = labels.find(at);
        if (label != labels.end()) add(listing, "  %04zx:  ; %s\n", at, label->second.c_str());
        auto note = notes.find(at);
        if (role[at] == ROLE_START) {
            // Decoding again gives what trace saw, so the length is not 0 and the walk moves on.
            // Keeping only the roles saves storing the decoded text.
            Instruction in = decode(b, at);
            add(listing, "  %04zx  %-23s %s%s%s\n", at, hex_bytes(code + at, in.length, 7).c_str(),
                in.text.c_str(), note == notes.end() ? "" : "  ; ",
                note == notes.end() ? "" : note->second.c_str());
            at += in.length;
            continue;
        }
        // A byte that a path of code ran onto stands alone with its note.
        size_t end = at + 1;
        // A data row has up to 8 bytes. It ends early before an instruction, a label or a note, so
        // that each of these gets a row of its own.
        while (note == notes.end() && end < size && end - at < 8 && role[end] != ROLE_START && !labels.count(end) &&
               !notes.count(end))
            ++end;
        std::string ascii;
        for (size_t i = at; i < end; ++i)
            ascii += (code[i] >= 32 && code[i] < 127) ? static_cast<char>(code[i]) : '.';
        add(listing, "  %04zx  %-23s data  %s%s%s\n", at, hex_bytes(code + at, end - at, 8).c_str(),
            ascii.c_str(), note == notes.end() ? "" : "  ; ",
            note == notes.end() ? "" : note->second.c_str());
        at = end;
    }
    // Warnings come in the order of tracing and not of address, so they are gathered after the
    // listing.
    for (const std::string& w : warnings) add(listing, "  (%s)\n", w.c_str());
}

// ---- Headers and block table ----

static const char* const block_names[BLOCK_COUNT] = {"key data", "publics", "code image"};
// The order is that of the header's entry points. read_entry_points tells MainMenu by its index 3,
// so a change of order has to be made there as well.
static const char* const entry_names[ENTRY_POINT_COUNT] = {"Main", "WhenLoaded", "WhenPurged",
                                                           "MainMenu"};

// Sizes and offsets as the file states them. They are not to be trusted for reading until
// check_block_table and a check against the file size have passed.
struct BlockTable {
    size_t size[BLOCK_COUNT];
    int32_t offset[BLOCK_COUNT];
};

// Prints the four addresses and adds the procedures among them to the seeds. The header must
// already be known to be complete.
static void read_entry_points(Reader& r, const Bytes& h, size_t at, std::vector<Seed>* seeds) {
    add(r.out, "Entry points:\n");
    for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
        int32_t address = h.s32(at + 4 * i);
        if (address == NO_ADDRESS) {
            add(r.out, "  %-12s none\n", entry_names[i]);
            continue;
        }
        add(r.out, "  %-12s 0x%04x\n", entry_names[i], static_cast<uint32_t>(address));
        // MainMenu is a menu record, which is data; the other three are procedures.
        if (i != 3 && address >= 0) seeds->push_back({static_cast<uint32_t>(address), entry_names[i]});
    }
}

// An entry is a 16-bit size followed by a 32-bit offset. The caller must have checked the length
// of the header.
static void read_block_table(const Bytes& h, size_t at, BlockTable* t) {
    for (int i = 0; i < BLOCK_COUNT; ++i) {
        t->size[i] = h.u16(at + BLOCK_ENTRY_SIZE * i);
        t->offset[i] = h.s32(at + BLOCK_ENTRY_SIZE * i + 2);
    }
}

// The blocks lie back to back in the order key data, publics, code image; the code
// image's offset counts the publics area even where that is not written.
static bool check_block_table(Reader& r, const BlockTable& t) {
    // Sizes of 0x20 and 0x30 for the first two blocks require the offsets 0, 0x20 and 0x50. The
    // sizes are 16 bits wide in the file, so their sum fits.
    int32_t expected[BLOCK_COUNT] = {0, static_cast<int32_t>(t.size[0]),
                                     static_cast<int32_t>(t.size[0] + t.size[1])};
    for (int i = 0; i < BLOCK_COUNT; ++i)
        if (t.offset[i] != expected[i])
            return fail(r, "block table: the %s offset is %d, the blocks before it make %d",
                        block_names[i], t.offset[i], expected[i]);
    return true;
}

static void print_block_table(Reader& r, const BlockTable& t, size_t base, bool publics_written) {
    add(r.out, "Blocks (offsets from file offset %zu):\n", base);
    size_t file_at = base;
    for (int i = 0; i < BLOCK_COUNT; ++i) {
        bool written = i != BLOCK_PUBLICS || publics_written;
        add(r.out, "  %-11s size %5zu  offset %5d  %s%zu\n", block_names[i], t.size[i],
            t.offset[i], written ? "file offset " : "not written, would be at ", file_at);
        // A block that is not written takes no room in the file, so the code image is then shown
        // at the file offset where the publics would have been.
        if (written) file_at += t.size[i];
    }
}

// The debugger block, if any, that follows the code image.
static bool read_debug_block(Reader& r, const Bytes& rest) {
    if (rest.n == 0) return true;
    // Nothing but a debugger block may follow the code image. A file that consists of debugger
    // information alone also comes through here, as a whole.
    if (!signature_letters_match(rest) || rest.u8(SIGNATURE_KIND_AT) != KIND_DEBUG_INFO)
        return fail(r, "%zu byte(s) after the code image are not debugger information", rest.n);
    if (!rest.has(0, COMPILED_HEADER_SIZE))
        return fail(r, "debugger information: %zu bytes, its header has %d", rest.n,
                    COMPILED_HEADER_SIZE);
    add(r.out, "Macro debugger information: %zu bytes\n", rest.n);
    size_t at = COMPILED_HEADER_SIZE;
    // The counts are one text with its length in a leading byte. If the text is missing or cut
    // off, the line is left out and the block still passes.
    if (rest.has(at, 1) && rest.has(at + 1, rest.u8(at))) {
        std::string counts(reinterpret_cast<const char*>(rest.p + at + 1), rest.u8(at));
        add(r.out, "  counts (procedures, locals, globals, lines, files): %s\n",
            quote_text(counts).c_str());
    }
    return true;
}

// The first line is stored as it is and the others are packed behind it. `first` must not exceed
// `total`, or the subtraction below would wrap.
static bool read_raw_text(Reader& r, const Bytes& file, size_t at, size_t first, size_t total) {
    if (total == 0) {
        add(r.out, "Raw text: none\n");
        return true;
    }
    std::vector<std::string> lines;
    std::string error;
    if (!dump_unpack_texts(file.p + at + first, total - first, &lines, &error))
        return fail(r, "raw-line block: %s", error.c_str());
    add(r.out, "Raw text: %zu bytes, %zu line(s)\n", total, lines.size() + 1);
    add(r.out, "  1  %s\n", quote_text(file.p + at, first).c_str());
    for (size_t i = 0; i < lines.size(); ++i)
        add(r.out, "  %zu  %s\n", i + 2, quote_text(lines[i]).c_str());
    return true;
}

// Key data, publics and code image at their file positions; the code listing starts from
// the entry points, the publics and the key bodies.
static bool read_blocks(Reader& r, const Bytes& file, const BlockTable& t, size_t key_at,
                        size_t publics_at, size_t code_at, std::vector<Seed> seeds) {
    // SIZE_MAX stands for publics that are not in the file. Publics come before key data here, so
    // at a shared offset the public name precedes the key in the label.
    if (publics_at != SIZE_MAX && !read_publics(r, file.sub(publics_at, t.size[1]), &seeds))
        return false;
    if (!read_key_data(r, file.sub(key_at, t.size[0]), &seeds)) return false;
    std::vector<uint32_t> offsets;
    std::vector<std::string> names;
    // dump_code takes offsets and names as two parallel lists, so the seeds are split with their
    // order kept.
    for (const Seed& s : seeds) {
        offsets.push_back(s.offset);
        names.push_back(s.name);
    }
    add(r.out, "Code image: %zu bytes\n", t.size[2]);
    dump_code(file.p + code_at, t.size[2], offsets, names, r.out);
    return true;
}

// ---- Compiled macro file (kind 0) ----

static bool read_compiled(Reader& r, const Bytes& file) {
    if (!file.has(0, COMPILED_HEADER_SIZE))
        return fail(r, "truncated header: %zu bytes, a compiled macro file has %d", file.n,
                    COMPILED_HEADER_SIZE);
    std::vector<Seed> seeds;
    read_entry_points(r, file, HDR_ENTRY_POINTS, &seeds);
    size_t raw_total = file.u16(HDR_RAW_TOTAL), raw_first = file.u16(HDR_RAW_FIRST);
    if (file.u16(48) != 0) add(r.out, "(header bytes 48-49 are 0x%04x, not 0)\n", file.u16(48));
    // raw_total - raw_first is used below as an unsigned size, which would wrap if the first line
    // were the longer.
    if (raw_first > raw_total)
        return fail(r, "header: first raw line of %zu bytes in a raw text of %zu", raw_first,
                    raw_total);
    BlockTable t;
    read_block_table(file, HDR_BLOCK_TABLE, &t);
    // The raw text lies between the header and the blocks, so the block offsets count from behind
    // it.
    size_t base = COMPILED_HEADER_SIZE + raw_total;
    print_block_table(r, t, base, true);
    add(r.out, "  %-11s size %5zu  (first line %zu, packed lines %zu)  file offset %d\n",
        "raw text", raw_total, raw_first, raw_total - raw_first, COMPILED_HEADER_SIZE);
    // Tested after the table has been printed, so the listing shows the offending values when this
    // fails.
    if (!check_block_table(r, t)) return false;
    size_t end = base + t.size[0] + t.size[1] + t.size[2];
    // This one check covers the raw text and the three blocks; the views made from here on depend
    // on it.
    if (end > file.n)
        return fail(r, "truncated: the blocks end at file offset %zu, the file has %zu bytes", end,
                    file.n);
    if (!read_raw_text(r, file, COMPILED_HEADER_SIZE, raw_first, raw_total)) return false;
    if (!read_blocks(r, file, t, base, base + t.size[0], base + t.size[0] + t.size[1], seeds))
        return false;
    return read_debug_block(r, file.sub(end, file.n - end));
}

// ---- Configuration area, interface image, compiled file with a configuration ----

static void print_dos_stamp(Reader& r, const char* what, uint32_t date, uint32_t time) {
    // Both words at 0 mean that no stamp was set.
    if (date == 0 && time == 0) {
        add(r.out, "  %-30s none\n", what);
        return;
    }
    // The packed DOS form: years count from 1980 and seconds are stored in steps of two. The time
    // 0x6C2F splits into 13, 33 and 15 and is shown as 13:33:30.
    add(r.out, "  %-30s %04u-%02u-%02u %02u:%02u:%02u\n", what, 1980 + (date >> 9), (date >> 5) & 15,
        date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2);
}

static void print_offset_field(Reader& r, const char* what, int32_t value) {
    if (value == NO_ADDRESS)
        add(r.out, "  %-30s none\n", what);
    else
        add(r.out, "  %-30s 0x%04x\n", what, static_cast<uint32_t>(value));
}

// Shared by the three layouts that begin with an interface header. read_config_kind has checked
// that the header is complete, so the fields are read directly.
static void read_interface_header(Reader& r, const Bytes& h, std::vector<Seed>* seeds) {
    read_entry_points(r, h, IFH_ENTRY_POINTS, seeds);
    add(r.out, "Interface header:\n");
    print_offset_field(r, "KeyAssignments help text", h.s32(IFH_KEY_ASSIGNMENTS));
    print_offset_field(r, "PromptKeys key table", h.s32(IFH_PROMPT_KEYS));
    add(r.out, "  %-30s %u\n", "editor length without interface", h.u32(IFH_EXE_LENGTH));
    print_dos_stamp(r, "configuration installed", h.u16(IFH_CONFIG_DATE), h.u16(IFH_CONFIG_TIME));
    print_dos_stamp(r, "interface installed", h.u16(IFH_INTERFACE_DATE), h.u16(IFH_INTERFACE_TIME));
    add(r.out, "  %-30s %u\n", "interface image length", h.u32(IFH_IMAGE_LENGTH));
    // The name may fill its field without a closing NUL, so the search is bounded by the field
    // size as well.
    size_t n = 0;
    while (n < IFH_SOURCE_NAME_SIZE && h.u8(IFH_SOURCE_NAME + n) != 0) ++n;
    add(r.out, "  %-30s %s\n", "interface source", quote_text(h.p + IFH_SOURCE_NAME, n).c_str());
}

// The names of the variables stored at an area offset.
static std::string setting_names(int32_t location) {
    // More than one variable may share a location, and their names are then joined. The result is
    // empty when none matches, and the row shows just the setting's number.
    std::string names;
    for (const ConfigVar& v : config_var_table) {
        if (v.location != location || (v.access & (CFG_NUMBERED_SET | CFG_NUMBERED_QUERY))) continue;
        names += names.empty() ? v.name : std::string(", ") + v.name;
    }
    return names;
}

static void read_string_settings(Reader& r, const Bytes& area) {
    for (const StringSetting& s : string_setting_table) {
        // A setting is a capacity word, a length word and the text. The table supplies the offset
        // and the expected capacity; the words in the file are compared with it.
        uint32_t capacity = area.u16(s.offset), length = area.u16(s.offset + 2);
        const uint8_t* text = area.p + s.offset + STRING_SETTING_HEAD;
        bool initial = length == static_cast<uint32_t>(s.initial_length) &&
                       std::memcmp(text, s.initial_text, s.initial_text_bytes) == 0;
        // The table keeps only the leading bytes of an initial text. Up to the initial length the
        // rest has to be 0: with 2 bytes kept and a length of 5, bytes 2 to 4 are tested.
        for (int i = s.initial_text_bytes; initial && i < s.initial_length; ++i)
            initial = text[i] == 0;
        // An unexpected capacity word gets the setting listed even when its text is the initial
        // one.
        if (initial && !r.options->all_settings && capacity == static_cast<uint32_t>(s.capacity))
            continue;
        // Limits the text to the room the table gives the setting, so a wrong length word cannot
        // make the listing run on into what follows.
        if (length > static_cast<uint32_t>(s.capacity)) length = s.capacity;
        add(r.out, "  string %2d  %-22s %s\n", s.number, setting_names(s.offset).c_str(),
            quote_text(text, length).c_str());
        // The length word is read from the area again because `length` may have been cut just
        // above.
        if (capacity != static_cast<uint32_t>(s.capacity) || area.u16(s.offset + 2) > capacity)
            add(r.out, "    (capacity word %u, length word %u; the setting holds %d)\n", capacity,
                area.u16(s.offset + 2), s.capacity);
    }
}

static void read_int_settings(Reader& r, const Bytes& area) {
    for (int n = 0; n < INT_SETTING_COUNT; ++n) {
        // The settings are signed 16-bit words, so 0xFFFF is shown as -1.
        int value = static_cast<int16_t>(area.u16(int_setting_offset(n)));
        if (value == int_setting_initial[n] && !r.options->all_settings) continue;
        std::string names = setting_names(int_setting_offset(n));
        // StartupVideoMode is spread over two settings, so each row names its half in place of the
        // name found by location.
        if (n == 73) names = "StartupVideoMode (high half)";
        if (n == 74) names = "StartupVideoMode (low half)";
        add(r.out, "  int %3d     %-22s %d\n", n, names.c_str(), value);
    }
}

// Reads across the whole area without checks, so a caller must have a file of at least
// CONFIG_AREA_SIZE bytes.
static void read_settings(Reader& r, const Bytes& area) {
    add(r.out, "Settings%s:\n", r.options->all_settings ? "" : " (those that differ from the initial image)");
    if (area.u16(SETTINGS_START) != 0) add(r.out, "  (bytes 329-330 are not 0)\n");
    read_string_settings(r, area);
    read_int_settings(r, area);
}

// A configuration area on its own (the initial image, the editor's area, a settings file):
// its block table describes blocks that lie elsewhere (in the interface image), never in it.
static bool read_config_area(Reader& r, const Bytes& file) {
    // The entry points are printed like any others, but there is no code image here to start from,
    // so their seeds are dropped.
    std::vector<Seed> unused;
    read_interface_header(r, file, &unused);
    BlockTable t;
    read_block_table(file, IFH_BLOCK_TABLE, &t);
    add(r.out, "Blocks (not in this file):\n");
    for (int i = 0; i < BLOCK_COUNT; ++i)
        add(r.out, "  %-11s size %5zu  offset %5d\n", block_names[i], t.size[i], t.offset[i]);
    read_settings(r, file);
    return true;
}

// The interface image of an installation: the interface header, then the three blocks.
static bool read_interface_image(Reader& r, const Bytes& file, const BlockTable& t) {
    std::vector<Seed> seeds;
    read_interface_header(r, file, &seeds);
    print_block_table(r, t, INTERFACE_HEADER_SIZE, true);
    // read_blocks finds the blocks from their sizes alone, so this test ensures that the stated
    // offsets agree with the places read.
    if (!check_block_table(r, t)) return false;
    size_t base = INTERFACE_HEADER_SIZE;
    return read_blocks(r, file, t, base, base + t.size[0], base + t.size[0] + t.size[1], seeds);
}

// The start of a debugger block after `from`, or the file size.
static size_t find_debug_block(const Bytes& file, size_t from) {
    // The block's position is not recorded, so the bytes are searched one by one and the first
    // match is taken. Without a match the end of the file serves as the end of the code.
    for (size_t at = from; file.has(at, SIGNATURE_SIZE); ++at)
        if (signature_letters_match(file.sub(at, file.n - at)) &&
            file.u8(at + SIGNATURE_KIND_AT) == KIND_DEBUG_INFO)
            return at;
    return file.n;
}

// A compiled file headed by the configuration area: the raw-text sizes are not recorded,
// so the raw text is whatever lies between the area and the key data, which ends where
// the code image and a debugger block leave off.
static bool read_compiled_with_config(Reader& r, const Bytes& file, const BlockTable& t) {
    std::vector<Seed> seeds;
    read_interface_header(r, file, &seeds);
    size_t end = find_debug_block(file, CONFIG_AREA_SIZE);
    // The size of the publics is left out because they are not written in this layout.
    size_t blocks = t.size[0] + t.size[2];
    // Also protects the subtraction below from wrapping.
    if (end - CONFIG_AREA_SIZE < blocks)
        return fail(r, "truncated: the key data and code image need %zu bytes after the "
                       "configuration area, the file has %zu", blocks, end - CONFIG_AREA_SIZE);
    // With 100 bytes between the area and the debugger block, and 60 of key data and code, 40
    // bytes are raw text.
    size_t raw = end - CONFIG_AREA_SIZE - blocks;
    size_t base = CONFIG_AREA_SIZE + raw;
    print_block_table(r, t, base, false);
    if (!check_block_table(r, t)) return false;
    read_settings(r, file);
    if (raw == 0)
        add(r.out, "Raw text: none\n");
    else
        add(r.out, "Raw text: %zu bytes (sizes not recorded): %s\n", raw,
            quote_text(file.p + CONFIG_AREA_SIZE, raw).c_str());
    // The code image follows the key data directly, unlike in the other layouts, where the publics
    // lie between them.
    if (!read_blocks(r, file, t, base, SIZE_MAX, base + t.size[0], seeds)) return false;
    return read_debug_block(r, file.sub(end, file.n - end));
}

// The kind byte does not settle the layout, so the file size decides. The order of the tests
// matters: first the exact size of an area, then the size the block table describes, and last a
// compiled file.
static bool read_config_kind(Reader& r, const Bytes& file, uint32_t kind) {
    if (!file.has(0, INTERFACE_HEADER_SIZE))
        return fail(r, "truncated: %zu bytes, an interface header has %d", file.n,
                    INTERFACE_HEADER_SIZE);
    BlockTable t;
    read_block_table(file, IFH_BLOCK_TABLE, &t);
    if (file.n == CONFIG_AREA_SIZE) {
        // A compiled interface whose key data and code image are empty is exactly the
        // area: its blocks start after it, at 3997, and hold nothing (the publics area is
        // not written). Any other area of that size is one on its own.
        if (kind == KIND_CONFIG_FILE && t.size[0] == 0 && t.size[2] == 0)
            return read_compiled_with_config(r, file, t);
        return read_config_area(r, file);
    }
    // An exact match of size is required, so an interface image can have nothing after its code.
    if (INTERFACE_HEADER_SIZE + t.size[0] + t.size[1] + t.size[2] == file.n)
        return read_interface_image(r, file, t);
    // Only this kind may have raw text and a debugger block around its key data and code, so its
    // size need not match the block table.
    if (kind == KIND_CONFIG_FILE && file.n > CONFIG_AREA_SIZE)
        return read_compiled_with_config(r, file, t);
    return fail(r, "%zu bytes fit neither a configuration area (%d bytes) nor the interface "
                   "image its block table describes (%zu bytes)",
                file.n, CONFIG_AREA_SIZE,
                INTERFACE_HEADER_SIZE + t.size[0] + t.size[1] + t.size[2]);
}

// ---- The file ----

bool dump_file(const uint8_t* bytes, size_t size, const DumpOptions& options,
               std::string* listing, std::string* error) {
    Reader r = {listing, error, &options};
    Bytes file = {bytes, size};
    // Both outputs start empty. After a failure the listing holds what was read up to that point,
    // and the error text tells why it stopped.
    listing->clear();
    error->clear();
    if (!signature_letters_match(file))
        return fail(r, size < SIGNATURE_SIZE ? "too short for a signature: %zu bytes"
                                             : "no signature: the file does not start with "
                                               "0xFF 0xFF \"Quenz\" (%zu bytes)",
                    size);
    // Both fields belong to the signature, whose full length signature_letters_match has just
    // checked.
    uint32_t version = file.u16(SIGNATURE_VERSION_AT), kind = file.u8(SIGNATURE_KIND_AT);
    const char* what = kind_name(kind);
    if (what == nullptr) return fail(r, "unknown kind byte %u in the signature", kind);
    if (version != SIGNATURE_VERSION)
        return fail(r, "version %u, this inspector reads version %u", version, SIGNATURE_VERSION);
    add(listing, "Signature: %s (kind %u), version %u, %zu bytes\n", what, kind, version, size);
    switch (kind) {
    case KIND_COMPILED: return read_compiled(r, file);
    case KIND_DEBUG_INFO: return read_debug_block(r, file);
    // Unknown kinds were refused above, so what arrives here is one of the three configuration
    // kinds.
    default: return read_config_kind(r, file, kind);
    }
}
