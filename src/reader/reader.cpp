// The reader of compiled files: checks the layout of a file and loads its header, block
// table, raw text, publics, key tables and debugger information into a ReaderFile; decodes
// instructions by the shared instruction table (tables/opcodes.def) and names commands from
// the compiler's own rows (tables/commands.h; keys are named by base/keytext, as the
// compiler names them), so that what it reads is exactly what the compiler writes. It also reads the records that lie in
// a code image (menus, command maps, help and data definitions) and the text of map files.
#include "reader/reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/fold.h"
#include "platform/plat.h"
#include "tables/commands.h"

namespace {

// ---- Checked reading ----

struct Bytes {
    // A borrowed view: it owns nothing, so the bytes must outlive it and every view cut from it by
    // sub. Offsets are relative to the view's own start, not to the file.
    const uint8_t* p;
    size_t n;

    // Compares with n - at instead of adding, so a huge offset or length cannot wrap round and
    // pass. With n = 10, at = 8 and length = 3 the test is 3 <= 2, which fails. A length of 0 at
    // the very end passes.
    bool has(size_t at, size_t length) const { return at <= n && length <= n - at; }
    // This and the accessors below do no bounds check. A caller has to have passed has() for the
    // bytes it reads, often once for a whole header.
    uint32_t u8(size_t at) const { return p[at]; }
    // Values are little-endian and put together byte by byte, so neither the host's byte order nor
    // the alignment of the position matters. The bytes 34 12 give 0x1234.
    uint32_t u16(size_t at) const { return p[at] | (p[at + 1] << 8); }
    uint32_t u32(size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    int32_t s32(size_t at) const { return static_cast<int32_t>(u32(at)); }
    // Cuts without checking; the length has to be proved by the caller, or every later has() on
    // the part would test against a wrong end.
    Bytes sub(size_t at, size_t length) const { return {p + at, length}; }
};

// Returns false in every case, so that a check can report and leave in one statement, "return
// fail(...)". The message is cut to fit the 512-byte buffer.
[[gnu::format(printf, 2, 3)]] bool fail(std::string* error, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *error = buffer;
    // The text was formatted into the local buffer before *error was assigned, so an argument may
    // point into *error itself. read_raw_text depends on this when it puts a prefix before the
    // message it got from unpack.
    return false;
}

// Takes an explicit length, so NUL bytes inside the text are kept and do not end it.
std::string text_at(const Bytes& b, size_t at, size_t length) {
    return std::string(reinterpret_cast<const char*>(b.p + at), length);
}

// ---- Signature ----

bool signature_letters_match(const Bytes& b) {
    static const uint8_t letters[READER_SIGNATURE_LETTERS] = {0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z'};
    // Asks for the whole signature and not only its letters, because callers read the version or
    // the kind byte directly after a match without another check.
    return b.has(0, READER_SIGNATURE_SIZE) && std::memcmp(b.p, letters, sizeof letters) == 0;
}

bool known_kind(uint32_t kind) {
    return kind == READER_KIND_COMPILED || kind == READER_KIND_CONFIG_FILE ||
           kind == READER_KIND_DEBUG_INFO || kind == READER_KIND_CONFIG_INITIAL ||
           kind == READER_KIND_CONFIG_ALT_MARK;
}

// In the order of the block table, so that a block's index is also the index of its name in
// messages.
const char* const block_names[READER_BLOCK_COUNT] = {"key data", "publics", "code image"};

// ---- Packed texts ----

struct UnitReader {
    // Reads 4-bit units, the low half of each byte first: the byte 0x5A gives 10 and then 5.
    // Because pos moves only after a high half, a half-read byte is still the one at pos.
    Bytes b;
    size_t pos;  // byte of the next unit
    bool high;   // the next unit is the high half

    bool next(int* unit) {
        // The end is tested for both halves. A false here means that the text ran out in the
        // middle of something, as the readers below ask only for units they need.
        if (pos >= b.n) return false;
        uint32_t byte = b.u8(pos);
        *unit = high ? static_cast<int>(byte >> 4) : static_cast<int>(byte & 15);
        // The high half finishes the byte. After it the reader stands at the low half of the next
        // one.
        if (high) ++pos;
        high = !high;
        return true;
    }
};

// A symbol whose first unit `c` has been read: a table code, or the escape and two halves.
bool finish_symbol(UnitReader& u, const uint8_t* table, int c, uint8_t* byte) {
    // Small codes index the table at the head of the packed text, which spends one unit on a byte
    // instead of the three an escape takes.
    if (c < READER_PACKED_TABLE_SIZE) {
        *byte = table[c];
        return true;
    }
    if (c != READER_PACKED_ESCAPE) return false;  // a run may not stand where a symbol is expected
    // An escaped byte has its high half first, unlike the order of units within a byte: the units
    // 4 and 1 after the escape give 0x41.
    int hi, lo;
    if (!u.next(&hi) || !u.next(&lo)) return false;
    *byte = static_cast<uint8_t>(hi << 4 | lo);
    return true;
}

// One entry of `length` bytes; false with a message naming entry `e` (from 0).
bool unpack_entry(UnitReader& u, const uint8_t* table, uint32_t e, std::string* text,
                  std::string* error) {
    // The length is two units, the high one first, so an entry has 0 to 255 bytes. The units 1 and
    // 2 give 18. It counts unpacked bytes, not units.
    int hi, lo;
    if (!u.next(&hi) || !u.next(&lo))
        return fail(error, "packed text ends inside the length of entry %u", e + 1);
    size_t length = static_cast<size_t>(hi * 16 + lo);
    // Runs until the text has its full length, as entries have no end mark. An entry of length 0
    // takes no symbols at all.
    while (text->size() < length) {
        int c;
        if (!u.next(&c)) return fail(error, "packed text ends inside entry %u", e + 1);
        uint8_t byte;
        size_t copies = 1;
        // A run is its mark, a unit k and then one symbol, which is repeated k + 2 times: k = 0
        // gives 2 copies, k = 15 gives 17. The symbol may be an escape, since c is handed on to
        // finish_symbol, but a second run mark there is refused.
        if (c == READER_PACKED_RUN) {
            int k;
            if (!u.next(&k) || !u.next(&c))
                return fail(error, "packed text ends inside a run of entry %u", e + 1);
            copies = static_cast<size_t>(k + 2);
        }
        if (!finish_symbol(u, table, c, &byte))
            return fail(error, "bad symbol in entry %u near byte %zu", e + 1, u.pos);
        // Tested before the append, so the text can never grow past the length and the loop can
        // only end on it exactly. A run may not reach over into the next entry.
        if (text->size() + copies > length)
            return fail(error, "a run passes the end of entry %u", e + 1);
        text->append(copies, static_cast<char>(byte));
    }
    return true;
}

// The packed text at the start of `b`; *used receives the bytes it takes.
bool unpack(const Bytes& b, std::vector<std::string>* entries, size_t* used, std::string* error) {
    // Cleared first, so after a failure the vector holds only the entries of this text that were
    // read completely. *used is set on success alone.
    entries->clear();
    if (!b.has(0, READER_PACKED_HEADER_SIZE))
        return fail(error, "packed text of %zu bytes is shorter than its %d-byte head", b.n,
                    READER_PACKED_HEADER_SIZE);
    // The head is a 16-bit count of entries followed by the symbol table. The units of all entries
    // follow as one stream: an entry may begin in the middle of a byte, so entries can only be
    // read in order.
    uint32_t count = b.u16(0);
    const uint8_t* table = b.p + 2;
    UnitReader u = {b, READER_PACKED_HEADER_SIZE, false};
    for (uint32_t e = 0; e < count; ++e) {
        std::string text;
        if (!unpack_entry(u, table, e, &text, error)) return false;
        entries->push_back(text);
    }
    // After an odd number of units the high half of the last byte is left over and must be 0. In
    // that case pos still names this byte, so it is added to the bytes used; after an even number
    // pos is already past the last one.
    if (u.high && (b.u8(u.pos) >> 4) != 0) return fail(error, "packed text: the padding unit is not 0");
    *used = u.high ? u.pos + 1 : u.pos;
    return true;
}

// ---- Keys ----

// One list of a key table: prompt, count, codes, values. `table_end` bounds it.
bool read_key_list(const Bytes& area, size_t table_end, size_t first_list, size_t at,
                   bool second, ReaderKeyList* list, std::string* error) {
    // All positions are offsets in the whole key data area. The layout is a prompt length byte,
    // the prompt, a 16-bit count, then all codes, then all values.
    list->at = at;
    // Three bytes are the prompt length and the count, the least a list can have. The position of
    // a second list comes from a link in the file, so it is tested here before anything is read
    // from it. table_end lies inside the area already, so later checks need only table_end.
    if (!area.has(at, 3) || at + 3 > table_end)
        return fail(error, "key data: list at 0x%04zx passes the end of its table", at);
    size_t prompt = area.u8(at);
    size_t count_at = at + 1 + prompt;
    if (count_at + 2 > table_end)
        return fail(error, "key data: prompt of the list at 0x%04zx passes the end of its table", at);
    // The prompt's length includes its closing NUL: a prompt of five characters is stored with
    // length 6. The NUL is checked below and then left out of the text.
    list->has_prompt = prompt > 0;
    if (prompt > 0) {
        if (area.u8(count_at - 1) != 0)
            return fail(error, "key data: prompt of the list at 0x%04zx is not NUL-terminated", at);
        list->prompt = text_at(area, at + 1, prompt - 1);
    }
    size_t n = area.u16(count_at);
    size_t codes = count_at + 2, values = codes + 2 * n;
    // A list with neither prompt nor keys uses three bytes but has to have room for four.
    if (n == 0 && prompt == 0 && at + 4 > table_end)
        return fail(error, "key data: empty list at 0x%04zx is shorter than 4 bytes", at);
    // Codes and values are two separate arrays and not pairs, 6 bytes a key together. With 3 keys
    // and the codes at c, the values start at c + 6 and end at c + 18.
    if (values + 4 * n > table_end)
        return fail(error, "key data: the %zu keys of the list at 0x%04zx pass the end of its table",
                    n, at);
    for (size_t i = 0; i < n; ++i) {
        ReaderKey key = {};
        key.code = static_cast<uint16_t>(area.u16(codes + 2 * i));
        key.value = area.u32(values + 4 * i);
        // Stays -1 until read_key_table has given a linked list its place; for other keys it
        // remains so.
        key.second_list = -1;
        // The link flag is tested before the ranges and wins over them. The bits beside it are
        // then an offset and not a command or a key code.
        if (key.value & READER_KEY_LIST_LINK) {
            // Keys go two levels deep at most. Refusing a link here also means that links in a
            // file cannot send the reader round in a circle.
            if (second)
                return fail(error, "key data: a second key at 0x%04zx has keys of its own",
                            codes + 2 * i);
            key.kind = READER_KEY_SECOND_KEYS;
            // Links count from the first list of the table, not from its head, and are turned into
            // an offset in the area here. The offset is not checked until read_key_list reads
            // there.
            key.target = static_cast<uint32_t>(first_list + (key.value & ~READER_KEY_LIST_LINK));
        } else if (key.value < READER_KEY_CODE_BASE) {
            key.kind = READER_KEY_COMMAND;
            key.target = key.value;
        } else {
            key.kind = READER_KEY_CODE;
            key.target = key.value - READER_KEY_CODE_BASE;
        }
        list->keys.push_back(key);
    }
    return true;
}

// Reads one table at `at`; `number` counts from 1 and serves only the messages. Fields are filled
// as they are read, so a refused table keeps what was found before the error.
bool read_key_table(const Bytes& area, size_t at, uint32_t number, ReaderKeyTable* table,
                    std::string* error) {
    table->at = at;
    if (!area.has(at, 4)) return fail(error, "key data: table %u passes the end of the area", number);
    uint32_t head = area.u16(at);
    // The first word packs two things: the low 15 bits are the size of the table with its head,
    // the top bit says that it is named. 0x8010 is a named table of 16 bytes.
    table->size = head & 0x7FFF;
    table->named = (head & 0x8000) != 0;
    table->second_head_word = area.u16(at + 2);
    // Eight bytes are the 4-byte head and the smallest list of 4. The size also leads to the next
    // table, so a minimum above 0 keeps read_key_data moving forward.
    if (table->size < 8 || !area.has(at, table->size))
        return fail(error, "key data: table %u at 0x%04zx claims %u bytes, the area has %zu", number,
                    at, table->size, area.n - at);
    size_t first_list = at + 4, table_end = at + table->size;
    // The first-key list is entry 0 and is read in place, so second_list is never 0 for a linked
    // key.
    table->lists.emplace_back();
    if (!read_key_list(area, table_end, first_list, first_list, false, &table->lists[0], error))
        return false;
    // The second-key lists, in the order their first keys stand (by index: the lists grow).
    for (size_t k = 0; k < table->lists[0].keys.size(); ++k) {
        ReaderKey& first = table->lists[0].keys[k];
        if (first.kind != READER_KEY_SECOND_KEYS) continue;
        size_t list_at = first.target;
        // The index the list will have once it is pushed below. It must be stored before the push,
        // which may move the lists and leave the reference `first` dangling.
        first.second_list = static_cast<int>(table->lists.size());
        ReaderKeyList list;
        if (!read_key_list(area, table_end, first_list, list_at, true, &list, error)) return false;
        table->lists.push_back(list);
    }
    return true;
}

bool read_key_data(const Bytes& area, ReaderKeyData* keys, std::string* error) {
    *keys = ReaderKeyData{};
    // An empty block is valid and means no tables at all, not even a count.
    if (area.n == 0) return true;
    if (!area.has(0, 2)) return fail(error, "key data: %zu byte(s), no table count", area.n);
    keys->table_count = area.u16(0);
    size_t at = 2;
    for (uint32_t t = 0; t < keys->table_count; ++t) {
        // The table is added before it is read, so that a table with an error can still be seen in
        // the result, as the last one.
        keys->tables.emplace_back();
        if (!read_key_table(area, at, t + 1, &keys->tables.back(), error)) return false;
        // Tables lie back to back, and the size in a table's head is the only way to the next one.
        // The bytes its lists did not use are passed over.
        at += keys->tables.back().size;
    }
    // Bytes after the last table are counted for the caller and are no error. The subtraction
    // cannot wrap, as every table was proved to end inside the area.
    keys->trailing = area.n - at;
    return true;
}

// ---- Publics ----

bool read_publics(const Bytes& area, ReaderFile* f, std::string* error) {
    // The 4-byte head holds the bytes used, with the head included, and the number of entries.
    if (!area.has(0, 4)) return fail(error, "publics: block of %zu bytes has no 4-byte head", area.n);
    size_t used = area.u16(0);
    uint32_t count = area.u16(2);
    f->publics_used = static_cast<uint32_t>(used);
    // The size is recorded twice, here and in the block table, and the two must agree.
    if (used != area.n)
        return fail(error, "publics: head says %zu bytes used, the block has %zu", used, area.n);
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (!area.has(at, 14))
            return fail(error, "publics: entry %u at %zu passes the end of the block", i + 1, at);
        // The stored length leaves out its own two bytes. An entry is length (2), address (2),
        // kind (1), eight reserved bytes, name length (1) and the name: a name of 5 makes 19
        // bytes, stored as 17.
        size_t length = area.u16(at) + 2;
        size_t name_length = area.u8(at + 13);
        // Both lengths must tell the same story, for the name is read by one and the next entry is
        // found by the other.
        if (length != name_length + 14 || !area.has(at, length))
            return fail(error, "publics: entry %u at %zu has length %zu for a name of %zu", i + 1,
                        at, length, name_length);
        ReaderPublic p = {};
        p.address = area.u16(at + 2);
        p.kind = static_cast<uint8_t>(area.u8(at + 4));
        if (p.kind > 2) return fail(error, "publics: entry %u has the unknown kind %u", i + 1, p.kind);
        p.name = text_at(area, at + 14, name_length);
        // Reserved bytes that are not 0 are only noted in the entry; the file is still accepted.
        for (int z = 5; z < 13; ++z) p.reserved_nonzero |= area.u8(at + z) != 0;
        f->publics.push_back(p);
        at += length;
    }
    // Catches a count that is too small, which would leave entries unread without any other sign.
    if (at != used)
        return fail(error, "publics: the %u entries end at %zu of %zu bytes", count, at, used);
    return true;
}

// ---- The debugger block ----

// A fixed-width field of a record: blanks, then lower-case hexadecimal digits; all "*"
// when the value did not fit. The digits are a 32-bit pattern.
bool hex_field(const std::string& text, size_t at, size_t width, int32_t* value) {
    // The only length check for fields; read_debug_lines relies on it, as it does not test the
    // size of its records itself.
    if (at + width > text.size()) return false;
    size_t i = at, end = at + width;
    if (text.compare(at, width, std::string(width, '*')) == 0) {
        *value = READER_NOT_SHOWN;
        return true;
    }
    while (i < end && text[i] == ' ') ++i;
    // A field of blanks alone is no value, not even 0.
    if (i == end) return false;
    uint32_t v = 0;
    for (; i < end; ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        // Upper-case digits and blanks after the first digit are refused. This strictness helps to
        // tell the kinds of records apart. "  1f" reads as 31, and "ffffffff" in a field of 8 as
        // -1.
        if (d < 0) return false;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    *value = static_cast<int32_t>(v);
    return true;
}

// Fields of the given widths from the start of a record; false when one is not a field.
bool hex_fields(const std::string& text, const int* widths, int count, int32_t* values) {
    // Fields stand directly side by side with no separator, so the widths alone say where each one
    // begins.
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (!hex_field(text, at, static_cast<size_t>(widths[i]), &values[i])) return false;
        at += static_cast<size_t>(widths[i]);
    }
    return true;
}

// These tables give the field widths in the order of the values each reader takes from v[]. A
// change of order or width here has to be made in that reader too.
constexpr int COUNT_WIDTHS[] = {4, 4, 4, 4, 4};
constexpr int FILE_WIDTHS[] = {4, 4, 4};
constexpr int PROC_WIDTHS[] = {2, 4, 4, 4, 4, 4, 4, 4};
constexpr int VAR_WIDTHS[] = {2, 8, 4, 4};
constexpr int LINE_WIDTHS[] = {2, 4, 4};
// Each size is the sum of the widths above, as in 2 + 8 + 4 + 4 = 18 for a variable. Count and
// line records have exactly this size; in the others the name follows and runs to the end of the
// record.
constexpr size_t COUNT_RECORD = 20, FILE_FIXED = 12, PROC_FIXED = 30, VAR_FIXED = 18,
                 LINE_RECORD = 10;
constexpr int32_t PROC_KIND = 2;  // the symbol kind of a procedure

// Keeps the low 16 bits and reads them as signed, so 0xFFFE becomes -2. The mark for a value not
// shown passes through untouched, or masking would turn it into an ordinary number.
int32_t low16_signed(int32_t v) { return v == READER_NOT_SHOWN ? v : static_cast<int16_t>(v & 0xFFFF); }
int32_t low16(int32_t v) { return v == READER_NOT_SHOWN ? v : v & 0xFFFF; }

// A procedure record that continues the ones before it: kind 2, a greater number, the
// first-variable index the counts before it make.
bool read_procedure_record(const std::string& text, const ReaderDebugInfo& d, int32_t next_first,
                           ReaderDebugProcedure* p) {
    // In the order of PROC_WIDTHS: v[1] is the procedure's number, v[4] its count of variables,
    // v[5] its first variable and v[7] the symbol kind.
    int32_t v[8];
    if (text.size() < PROC_FIXED || !hex_fields(text, PROC_WIDTHS, 8, v)) return false;
    // The number and the count must be shown, because the order of procedures and the division of
    // the variables are worked out from them. Other fields may be missing.
    if (v[7] != PROC_KIND || v[1] == READER_NOT_SHOWN || v[4] == READER_NOT_SHOWN) return false;
    // Strictly rising numbers help to find where the procedures stop, as no count is used for
    // that. A record that breaks the order is taken for the first one after them.
    if (!d.procedures.empty() && v[1] <= d.procedures.back().number) return false;
    // Procedures own variables without gaps: after two with 3 and 2 variables the next must start
    // at 5. If the field is not shown, the running total is stored in its place.
    if (v[5] != READER_NOT_SHOWN && v[5] != next_first) return false;
    *p = {v[0], v[1], low16(v[2]), low16(v[3]), v[4], next_first, v[6], v[7], text.substr(PROC_FIXED)};
    return true;
}

bool read_debug_records(const Bytes& block, std::vector<std::string>* records, std::string* error) {
    // Records begin after a header as long as that of a compiled file. Each one is a length byte
    // and that many bytes of text; a length of 0 gives an empty record that still counts.
    size_t at = READER_COMPILED_HEADER_SIZE;
    while (at < block.n) {
        size_t length = block.u8(at);
        if (!block.has(at + 1, length))
            return fail(error, "debugger information: record %zu at byte %zu passes the end of the block",
                        records->size() + 1, at);
        records->push_back(text_at(block, at + 1, length));
        at += 1 + length;
    }
    return true;
}

bool read_debug_counts(const std::string& text, ReaderDebugCounts* c, std::string* error) {
    int32_t v[5];
    // Stored before the check, so that the text of a bad count record is still there for whoever
    // shows a refused file.
    c->text = text;
    if (text.size() != COUNT_RECORD || !hex_fields(text, COUNT_WIDTHS, 5, v))
        return fail(error, "debugger information: the count record \"%s\" is not five 4-digit fields",
                    text.c_str());
    *c = {v[0], v[1], v[2], v[3], v[4], text};
    // Only this count is indispensable: file records are told from what follows by their number
    // alone. A line count that is not shown merely skips a later comparison.
    if (c->files == READER_NOT_SHOWN)
        return fail(error, "debugger information: the number of files is not shown");
    return true;
}

bool read_debug_files(const std::vector<std::string>& records, ReaderDebugInfo* d, std::string* error) {
    // The 1 is the count record, which stands at index 0, so file i is record 1 + i.
    if (records.size() < 1 + static_cast<size_t>(d->counts.files))
        return fail(error, "debugger information: %d file records, the block has %zu records after the counts",
                    d->counts.files, records.size() - 1);
    for (int32_t i = 0; i < d->counts.files; ++i) {
        const std::string& text = records[1 + static_cast<size_t>(i)];
        int32_t v[3];
        // Four hexadecimal digits cannot leave the range 0 to 0xFFFF, so the range tests can only
        // catch a date or time that was not shown. Neither may be missing, since both are narrowed
        // to 16 bits below.
        if (text.size() < FILE_FIXED || !hex_fields(text, FILE_WIDTHS, 3, v) || v[1] > 0xFFFF ||
            v[2] > 0xFFFF || v[1] < 0 || v[2] < 0)
            return fail(error, "debugger information: file record %d is not a number, date, time and name",
                        i + 1);
        // Files must be numbered 1, 2, 3 and so on without a gap.
        if (v[0] != i + 1)
            return fail(error, "debugger information: file record %d carries the number %d", i + 1, v[0]);
        d->files.push_back({v[0], static_cast<uint16_t>(v[1]), static_cast<uint16_t>(v[2]),
                            text.substr(FILE_FIXED)});
    }
    return true;
}

// Each variable begins as a global of no procedure (-1). assign_debug_variables changes that for
// those a procedure owns.
bool read_debug_variable(const std::string& text, ReaderDebugVariable* var) {
    int32_t v[4];
    if (text.size() < VAR_FIXED || !hex_fields(text, VAR_WIDTHS, 4, v)) return false;
    *var = {v[0], v[1], v[2], v[3], text.substr(VAR_FIXED), READER_VAR_GLOBAL, -1};
    return true;
}

// Which procedure each variable belongs to, and whether it is a global, a parameter or a local.
bool assign_debug_variables(ReaderDebugInfo* d, std::string* error) {
    // read_procedure_record made each first_variable the sum of the counts before it, so the owned
    // records are exactly 0 to owned - 1. One comparison of the total therefore covers every index
    // used below.
    size_t owned = 0;
    for (const ReaderDebugProcedure& p : d->procedures) owned += static_cast<size_t>(p.variable_count);
    if (owned > d->variables.size())
        return fail(error, "debugger information: the procedures claim %zu variable records, the block has %zu",
                    owned, d->variables.size());
    for (size_t i = 0; i < d->procedures.size(); ++i) {
        const ReaderDebugProcedure& p = d->procedures[i];
        for (int32_t k = 0; k < p.variable_count; ++k) {
            ReaderDebugVariable& v = d->variables[static_cast<size_t>(p.first_variable + k)];
            v.procedure = static_cast<int>(i);
            // The sign is needed before the kind can be chosen: addresses of 0 and above are
            // parameters, negative ones are locals. 0x0000FFFE becomes -2, a local; 4 is a
            // parameter. An address not shown counts as a local.
            v.address = low16_signed(v.address);
            v.kind = v.address != READER_NOT_SHOWN && v.address >= 0 ? READER_VAR_PARAMETER
                                                                      : READER_VAR_LOCAL;
        }
    }
    // The records no procedure owns are globals. Their addresses are unsigned 16-bit values, so
    // the sign used for locals would be wrong here.
    for (size_t i = owned; i < d->variables.size(); ++i) d->variables[i].address = low16(d->variables[i].address);
    return true;
}

bool read_debug_lines(const std::vector<std::string>& records, size_t first, ReaderDebugInfo* d,
                      std::string* error) {
    // `first` is where the trailing 10-byte records begin; message numbers count from there.
    for (size_t i = first; i < records.size(); ++i) {
        int32_t v[3];
        if (!hex_fields(records[i], LINE_WIDTHS, 3, v))
            return fail(error, "debugger information: line record %zu is not a file, offset and line",
                        i - first + 1);
        d->lines.push_back({v[0], low16(v[1]), low16(v[2])});
    }
    // The records were recognised by their length alone, so the count from the head of the block
    // is the check that none was missed or wrongly included. It is left out when the count did not
    // fit its field.
    if (d->counts.lines != READER_NOT_SHOWN && d->counts.lines != static_cast<int32_t>(d->lines.size()))
        return fail(error, "debugger information: the counts give %d line records, the block has %zu",
                    d->counts.lines, d->lines.size());
    return true;
}

// The block: header, counts, files, procedures (as long as records read as procedure
// records), variables, and the line records, which are the trailing records of 10 bytes.
bool read_debug_block(const Bytes& block, size_t file_offset, ReaderDebugInfo* d, std::string* error) {
    *d = ReaderDebugInfo{};
    // The letters and the kind are tested before the length, so that stray bytes are reported as
    // such and not as a short debugger block.
    if (!signature_letters_match(block) || block.u8(READER_KIND_AT) != READER_KIND_DEBUG_INFO)
        return fail(error, "%zu byte(s) after the code image are not debugger information", block.n);
    if (!block.has(0, READER_COMPILED_HEADER_SIZE))
        return fail(error, "debugger information: %zu bytes, its header has %d", block.n,
                    READER_COMPILED_HEADER_SIZE);
    d->present = true;
    d->file_offset = file_offset;
    d->size = block.n;
    // Texts are copied out in one pass, because the line records have to be found from the end
    // before the middle can be divided.
    std::vector<std::string> records;
    if (!read_debug_records(block, &records, error)) return false;
    if (records.empty()) return fail(error, "debugger information: no count record");
    if (!read_debug_counts(records[0], &d->counts, error)) return false;
    if (!read_debug_files(records, d, error)) return false;
    // Walks back over trailing records of exactly 10 bytes. No procedure (30 or more) or variable
    // (18 or more) can be that short. Records of 20, 15, 33, 22, 10 and 10 bytes with one file
    // give lines_at = 4.
    size_t lines_at = records.size();
    while (lines_at > 1 + d->files.size() && records[lines_at - 1].size() == LINE_RECORD) --lines_at;
    size_t at = 1 + d->files.size();
    int32_t next_first = 0;
    // Stops at the first record that does not continue the procedures. *d is passed along because
    // the number of the last procedure found decides whether the next one fits.
    for (ReaderDebugProcedure p; at < lines_at && read_procedure_record(records[at], *d, next_first, &p); ++at) {
        d->procedures.push_back(p);
        next_first += p.variable_count;
    }
    // Everything between the procedures and the lines must be a variable. A damaged procedure
    // record also ends up here, which is why the message names both kinds.
    for (; at < lines_at; ++at) {
        ReaderDebugVariable v;
        if (!read_debug_variable(records[at], &v))
            return fail(error, "debugger information: record %zu is neither a procedure nor a variable record",
                        at + 1);
        d->variables.push_back(v);
    }
    // Needs all procedures and all variables, since it checks the sum of the counts against the
    // number of records.
    if (!assign_debug_variables(d, error)) return false;
    return read_debug_lines(records, lines_at, d, error);
}

// ---- Headers and blocks ----

void read_entry_points(const Bytes& h, ReaderHeader* header) {
    // The entry points are consecutive signed 32-bit values. The caller has checked the header's
    // length.
    for (int i = 0; i < READER_ENTRY_POINT_COUNT; ++i)
        header->entry[i] = h.s32(READER_ENTRY_POINTS_AT + 4 * static_cast<size_t>(i));
}

// An entry is a 16-bit size and a signed 32-bit offset, as written in the file. Where the block
// lies is not known yet: place_blocks fills the 0 in later, once the layout has been settled.
void read_block_table(const Bytes& h, ReaderFile* f) {
    for (int i = 0; i < READER_BLOCK_COUNT; ++i) {
        size_t at = READER_BLOCK_TABLE_AT + READER_BLOCK_ENTRY_SIZE * static_cast<size_t>(i);
        f->blocks[i] = {h.u16(at), h.s32(at + 2), 0, true};
    }
}

// Where each block lies, from the key data's file offset; the publics of a compiled
// interface are not written but still counted in the code image's offset.
void place_blocks(ReaderFile* f, size_t base, bool publics_written) {
    // With base 100 and sizes 10, 20 and 30 the blocks lie at 100, 110 and 130. If the publics are
    // not written, the code image moves up to 110, while its recorded offset still counts the 20
    // bytes.
    size_t at = base;
    for (int i = 0; i < READER_BLOCK_COUNT; ++i) {
        f->blocks[i].file_offset = at;
        f->blocks[i].written = i != READER_BLOCK_PUBLICS || publics_written;
        if (f->blocks[i].written) at += f->blocks[i].size;
    }
}

// The blocks lie back to back in the order key data, publics, code image.
bool check_block_table(const ReaderFile& f, std::string* error) {
    // Offsets count from the key data: sizes 10, 20 and 30 demand 0, 10 and 30. The size of the
    // publics is counted whether they are written or not, so this check holds for every layout.
    int32_t expected[READER_BLOCK_COUNT] = {0, static_cast<int32_t>(f.blocks[0].size),
                                            static_cast<int32_t>(f.blocks[0].size + f.blocks[1].size)};
    for (int i = 0; i < READER_BLOCK_COUNT; ++i)
        if (f.blocks[i].offset != expected[i])
            return fail(error, "block table: the %s offset is %d, the blocks before it make %d",
                        block_names[i], f.blocks[i].offset, expected[i]);
    return true;
}

// Reads at fixed positions without a check; read_config_kind has proved that the whole interface
// header is there.
void read_interface_header(const Bytes& h, ReaderHeader* header) {
    read_entry_points(h, header);
    header->has_interface_header = true;
    header->key_assignments = h.s32(READER_KEY_ASSIGNMENTS_AT);
    header->prompt_keys = h.s32(READER_PROMPT_KEYS_AT);
    header->exe_length = h.u32(READER_EXE_LENGTH_AT);
    header->config_date = static_cast<uint16_t>(h.u16(READER_CONFIG_DATE_AT));
    header->config_time = static_cast<uint16_t>(h.u16(READER_CONFIG_TIME_AT));
    header->interface_date = static_cast<uint16_t>(h.u16(READER_INTERFACE_DATE_AT));
    header->interface_time = static_cast<uint16_t>(h.u16(READER_INTERFACE_TIME_AT));
    header->image_length = h.u32(READER_IMAGE_LENGTH_AT);
    // The name ends at a NUL or at the end of its field, so one that fills the field needs no NUL.
    size_t n = 0;
    while (n < READER_SOURCE_NAME_SIZE && h.u8(READER_SOURCE_NAME_AT + n) != 0) ++n;
    header->source_name = text_at(h, READER_SOURCE_NAME_AT, n);
}

bool read_raw_text(const Bytes& file, ReaderFile* f, std::string* error) {
    // No raw text means no lines, which differs from one empty line.
    if (f->raw_total == 0) return true;
    // The first line is stored plainly and only the later ones are packed. raw_first must not be
    // above raw_total, or the size of the packed part below would wrap; read_compiled checks that.
    f->raw_lines.push_back(text_at(file, f->raw_at, f->raw_first));
    if (f->raw_total == f->raw_first) return true;
    // Unpacked into a vector of its own, because unpack clears what it is given and would drop the
    // first line.
    std::vector<std::string> later;
    size_t used = 0;
    Bytes packed = file.sub(f->raw_at + f->raw_first, f->raw_total - f->raw_first);
    if (!unpack(packed, &later, &used, error)) return fail(error, "raw-line block: %s", error->c_str());
    // The recorded sizes leave no room for extra bytes, so the packed text must use its part up to
    // the last one.
    if (used != packed.n)
        return fail(error, "raw-line block: packed text of %zu entries uses %zu of its %zu bytes",
                    later.size(), used, packed.n);
    f->raw_lines.insert(f->raw_lines.end(), later.begin(), later.end());
    return true;
}

// Key data, publics and code image at their file positions.
bool read_blocks(const Bytes& file, ReaderFile* f, std::string* error) {
    // Callers must have placed the blocks and proved that they end inside the file; nothing here
    // checks the cuts again.
    const ReaderBlock& keys = f->blocks[READER_BLOCK_KEY_DATA];
    const ReaderBlock& publics = f->blocks[READER_BLOCK_PUBLICS];
    const ReaderBlock& code = f->blocks[READER_BLOCK_CODE];
    // The stage always names the last part read completely. After an error it tells how much of
    // the ReaderFile can be used, so it is moved on only when a part has succeeded.
    f->stage = READER_STAGE_RAW_TEXT;
    if (publics.written && !read_publics(file.sub(publics.file_offset, publics.size), f, error))
        return false;
    f->stage = READER_STAGE_PUBLICS;
    if (!read_key_data(file.sub(keys.file_offset, keys.size), &f->keys, error)) return false;
    f->stage = READER_STAGE_KEYS;
    f->code.assign(file.p + code.file_offset, file.p + code.file_offset + code.size);
    f->stage = READER_STAGE_CODE;
    return true;
}

// The debugger block, if any, from `at` to the end of the file.
bool read_trailing_debug(const Bytes& file, size_t at, ReaderFile* f, std::string* error) {
    // Whatever follows the blocks has to be a debugger block up to the last byte; other trailing
    // bytes are an error.
    if (at == file.n) return true;
    return read_debug_block(file.sub(at, file.n - at), at, &f->debug, error);
}

bool read_compiled(const Bytes& file, ReaderFile* f, std::string* error) {
    // This one check covers all fixed positions read below.
    if (!file.has(0, READER_COMPILED_HEADER_SIZE))
        return fail(error, "truncated header: %zu bytes, a compiled macro file has %d", file.n,
                    READER_COMPILED_HEADER_SIZE);
    f->layout = READER_LAYOUT_COMPILED;
    read_entry_points(file, &f->header);
    f->header.header_word_48 = file.u16(48);
    f->raw_at = READER_COMPILED_HEADER_SIZE;
    f->raw_total = file.u16(READER_RAW_TOTAL_AT);
    f->raw_first = file.u16(READER_RAW_FIRST_AT);
    read_block_table(file, f);
    // The blocks start right after the raw text. Their recorded offsets are relative to this
    // point, so base is what turns them into file positions.
    size_t base = READER_COMPILED_HEADER_SIZE + f->raw_total;
    place_blocks(f, base, true);
    // Set before the checks that follow, as the header fields are complete by now and can be shown
    // even if the file is refused.
    f->stage = READER_STAGE_HEADER;
    if (f->raw_first > f->raw_total)
        return fail(error, "header: first raw line of %zu bytes in a raw text of %zu", f->raw_first,
                    f->raw_total);
    // Has to pass before has_blocks is set, which tells users that the sizes and positions can be
    // relied on.
    if (!check_block_table(*f, error)) return false;
    f->has_blocks = true;
    // Block sizes are 16-bit values widened to size_t, so the sum cannot overflow. Testing the end
    // alone also bounds the raw text and each single block.
    size_t end = base + f->blocks[0].size + f->blocks[1].size + f->blocks[2].size;
    if (end > file.n)
        return fail(error, "truncated: the blocks end at file offset %zu, the file has %zu bytes", end,
                    file.n);
    if (!read_raw_text(file, f, error)) return false;
    if (!read_blocks(file, f, error)) return false;
    return read_trailing_debug(file, end, f, error);
}

// A configuration area on its own: its block table describes blocks that lie elsewhere.
bool read_config_area(const Bytes& file, ReaderFile* f) {
    f->layout = READER_LAYOUT_CONFIG_AREA;
    read_interface_header(file, &f->header);
    // Points into the file's own copy of the bytes, so it holds only as long as that vector is
    // neither changed nor replaced.
    f->config_area = f->bytes.data();
    f->stage = READER_STAGE_HEADER;
    return true;
}

// The interface image of an installation: the interface header, then the three blocks.
bool read_interface_image(const Bytes& file, ReaderFile* f, std::string* error) {
    // The caller has found the file to be exactly as long as the header and the three blocks, so
    // the blocks need no bounds check and nothing can follow them.
    f->layout = READER_LAYOUT_INTERFACE_IMAGE;
    read_interface_header(file, &f->header);
    place_blocks(f, READER_INTERFACE_HEADER_SIZE, true);
    f->stage = READER_STAGE_HEADER;
    if (!check_block_table(*f, error)) return false;
    f->has_blocks = true;
    return read_blocks(file, f, error);
}

// The start of a debugger block after `from`, or the file size.
size_t find_debug_block(const Bytes& file, size_t from) {
    // Tries every byte position, as nothing records where the block begins, and takes the first
    // hit. The letters alone are not enough; the kind byte must match as well.
    for (size_t at = from; file.has(at, READER_SIGNATURE_SIZE); ++at)
        if (signature_letters_match(file.sub(at, file.n - at)) &&
            file.u8(at + READER_KIND_AT) == READER_KIND_DEBUG_INFO)
            return at;
    return file.n;
}

// A compiled file headed by the configuration area: the raw-text sizes are not recorded,
// so the raw text is whatever lies between the area and the key data, which ends where
// the code image and a debugger block leave off.
bool read_compiled_with_config(const Bytes& file, ReaderFile* f, std::string* error) {
    f->layout = READER_LAYOUT_CONFIG_COMPILED;
    read_interface_header(file, &f->header);
    f->config_area = f->bytes.data();
    f->stage = READER_STAGE_HEADER;
    // The search starts after the area and returns at least that position, so the subtractions
    // below cannot go under 0.
    size_t end = find_debug_block(file, READER_CONFIG_AREA_SIZE);
    // The publics are left out on purpose: this layout counts them in the offsets but does not
    // contain them.
    size_t blocks = f->blocks[0].size + f->blocks[2].size;
    if (end - READER_CONFIG_AREA_SIZE < blocks)
        return fail(error, "truncated: the key data and code image need %zu bytes after the "
                           "configuration area, the file has %zu", blocks, end - READER_CONFIG_AREA_SIZE);
    f->raw_at = READER_CONFIG_AREA_SIZE;
    // Worked out from the end backwards. With the area at 3997 bytes, a file of 4500 without
    // debugger block, key data of 100 and code of 300 leave 103 bytes of raw text; the key data
    // then lies at 4100 and the code at 4200.
    f->raw_total = end - READER_CONFIG_AREA_SIZE - blocks;
    f->raw_unsplit = true;
    place_blocks(f, READER_CONFIG_AREA_SIZE + f->raw_total, false);
    if (!check_block_table(*f, error)) return false;
    f->has_blocks = true;
    // Without the size of the first line the plain and the packed part cannot be told apart, so
    // the text is kept in one piece and raw_unsplit says so.
    if (f->raw_total > 0) f->raw_lines.push_back(text_at(file, f->raw_at, f->raw_total));
    if (!read_blocks(file, f, error)) return false;
    return read_trailing_debug(file, end, f, error);
}

bool read_config_kind(const Bytes& file, ReaderFile* f, std::string* error) {
    // Comes first because the block table is read from this header, and the layout is then chosen
    // from its sizes.
    if (!file.has(0, READER_INTERFACE_HEADER_SIZE))
        return fail(error, "truncated: %zu bytes, an interface header has %d", file.n,
                    READER_INTERFACE_HEADER_SIZE);
    read_block_table(file, f);
    size_t image = READER_INTERFACE_HEADER_SIZE + f->blocks[0].size + f->blocks[1].size + f->blocks[2].size;
    // The layout follows from the file's size, and the order of these tests matters: the exact
    // size of an area is looked at first, then the exact size of an interface image, and only then
    // a compiled file of no fixed size.
    if (file.n == READER_CONFIG_AREA_SIZE) {
        // A compiled interface whose key data and code image are empty is exactly the
        // area: its blocks start after it, at 3997, and hold nothing (the publics area is
        // not written). Any other area of that size is one on its own.
        if (f->kind == READER_KIND_CONFIG_FILE && f->blocks[0].size == 0 && f->blocks[2].size == 0)
            return read_compiled_with_config(file, f, error);
        return read_config_area(file, f);
    }
    if (image == file.n) return read_interface_image(file, f, error);
    // The other configuration kinds have no compiled form, so for them a size that matches nothing
    // is an error.
    if (f->kind == READER_KIND_CONFIG_FILE && file.n > READER_CONFIG_AREA_SIZE)
        return read_compiled_with_config(file, f, error);
    return fail(error, "%zu bytes fit neither a configuration area (%d bytes) nor the interface "
                       "image its block table describes (%zu bytes)",
                file.n, READER_CONFIG_AREA_SIZE, image);
}

// ---- Instructions and commands ----

bool is_jump(int32_t op) {
    // Used by reader_code_targets to let only real jumps give a target, as a relative operand by
    // itself does not prove one.
    return op == OP_JMP || op == OP_JT || op == OP_JF || op == OP_JMPS || op == OP_JTS ||
           op == OP_JFS || op == OP_LOOPCMD;
}

int32_t operand_value(const Bytes& b, size_t at, OperandKind kind) {
    // The caller has checked the instruction's length. One- and two-byte operands are widened by
    // their sign where the kind has one: the byte 0xFE is -2 as signed and 254 as unsigned.
    switch (operand_size(kind)) {
    case 1: return operand_is_signed(kind) ? static_cast<int8_t>(b.u8(at)) : static_cast<int32_t>(b.u8(at));
    case 2: return operand_is_signed(kind) ? static_cast<int16_t>(b.u16(at)) : static_cast<int32_t>(b.u16(at));
    case 4: return b.s32(at);
    default: return 0;
    }
}

// ---- Map file ----

const char* const map_labels[] = {"Unknown: ", "Label:   ", "Proc:    ", "Binary:  ", "Publics: ",
                                  "KeyDef:  ", "CmdMap:  ", "Menu:    ", "Help:    ", "Data:    ",
                                  "Variable:"};
// Each label above is padded to nine characters, so one comparison of fixed length will do. The
// place of a label in the list becomes the kind of the entry, so the order matters.
constexpr size_t MAP_LABEL = 9, MAP_NUMBER = 8;

// Reads a right-aligned decimal number. The line must reach at + width, which read_map_line sees
// to.
bool number_field(const std::string& line, size_t at, size_t width, uint32_t* value) {
    size_t i = at, end = at + width;
    while (i < end && line[i] == ' ') ++i;
    if (i == end) return false;
    uint32_t v = 0;
    for (; i < end; ++i) {
        // The limit is tested before the digit is added, so v is at most 1000000009 afterwards and
        // cannot overflow 32 bits.
        if (line[i] < '0' || line[i] > '9' || v > 100000000u) return false;
        v = v * 10 + static_cast<uint32_t>(line[i] - '0');
    }
    *value = v;
    return true;
}

bool read_map_line(const std::string& line, int number, ReaderMapEntry* e) {
    // The shortest line is a label of 9, the mark, one character of name and two numbers of 8: 27
    // characters. This check covers every index used below.
    if (line.size() < MAP_LABEL + 1 + 1 + 2 * MAP_NUMBER) return false;
    e->kind = -1;
    for (size_t k = 0; k < sizeof map_labels / sizeof map_labels[0]; ++k)
        if (line.compare(0, MAP_LABEL, map_labels[k]) == 0) e->kind = static_cast<int>(k);
    if (e->kind < 0 || (line[MAP_LABEL] != ' ' && line[MAP_LABEL] != '*')) return false;
    e->is_public = line[MAP_LABEL] == '*';
    // The numbers are taken from the end of the line, so the name may have any length and may
    // contain blanks. In a line of 40 the size stands at 24 to 31 and the stack at 32 to 39.
    size_t name_end = line.size() - 2 * MAP_NUMBER;
    if (!number_field(line, name_end, MAP_NUMBER, &e->size) ||
        !number_field(line, name_end + MAP_NUMBER, MAP_NUMBER, &e->stack))
        return false;
    while (name_end > MAP_LABEL + 1 && line[name_end - 1] == ' ') --name_end;
    e->name = line.substr(MAP_LABEL + 1, name_end - MAP_LABEL - 1);
    e->line = number;
    // The blanks before the numbers have been cut off, so a name of blanks alone is empty by now
    // and the line is refused.
    return !e->name.empty();
}

}  // namespace

// ---- Loading ----

bool reader_load(const uint8_t* bytes, size_t size, ReaderFile* file) {
    *file = ReaderFile{};
    // The file keeps its own copy, so the caller may free its bytes afterwards. config_area points
    // into this copy and not into the caller's memory.
    file->bytes.assign(bytes, bytes + size);
    Bytes b = {file->bytes.data(), size};
    std::string* error = &file->error;
    // Addresses are set to "none" before the first check. A refused file, or a layout without
    // these fields, would otherwise appear to have addresses of 0.
    for (int i = 0; i < READER_ENTRY_POINT_COUNT; ++i) file->header.entry[i] = READER_NO_ADDRESS;
    file->header.key_assignments = file->header.prompt_keys = READER_NO_ADDRESS;
    // Both message formats take exactly one size, which is why they can share the argument.
    if (!signature_letters_match(b))
        return fail(error, size < READER_SIGNATURE_SIZE ? "too short for a signature: %zu bytes"
                                                        : "no signature: the file does not start with "
                                                          "0xFF 0xFF \"Quenz\" (%zu bytes)",
                    size);
    file->version = b.u16(READER_VERSION_AT);
    file->kind = static_cast<uint8_t>(b.u8(READER_KIND_AT));
    // The kind is judged before the version, so a file with both unknown is reported by its kind.
    if (!known_kind(file->kind)) return fail(error, "unknown kind byte %u in the signature", file->kind);
    if (file->version != READER_VERSION)
        return fail(error, "version %u, this inspector reads version %u", file->version, READER_VERSION);
    file->stage = READER_STAGE_SIGNATURE;
    bool ok;
    switch (file->kind) {
    case READER_KIND_COMPILED: ok = read_compiled(b, file, error); break;
    // Debugger information as a file of its own is the same block that may follow a code image,
    // here at offset 0.
    case READER_KIND_DEBUG_INFO:
        file->layout = READER_LAYOUT_DEBUG_INFO;
        ok = read_debug_block(b, 0, &file->debug, error);
        break;
    // known_kind has let only five kinds through, so the configuration kinds are all that is left.
    default: ok = read_config_kind(b, file, error); break;
    }
    // On failure the stage stays at the last part that was read, which is what a listing of a
    // refused file can go by.
    if (ok) file->stage = READER_STAGE_ALL;
    return ok;
}

bool reader_read_file(const char* path, std::vector<uint8_t>* bytes, int* error_number) {
    bytes->clear();
    *error_number = 0;
    // A file that cannot be opened gives false with the platform's error number and no bytes.
    int handle = plat_open_read(path);
    if (handle == PLAT_NO_HANDLE) {
        *error_number = plat_state.last_error;
        return false;
    }
    uint8_t buffer[65536];
    long n;
    while ((n = plat_read(handle, buffer, sizeof buffer)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    // Fetched before the handle is closed, so that closing cannot replace the error of the read.
    // The bytes read up to then stay in the vector.
    if (n < 0) *error_number = plat_state.last_error;
    plat_close(handle);
    // The loop ends with 0 at the end of the file and below 0 on an error, so an empty file is a
    // success.
    return n == 0;
}

bool reader_unpack_texts(const uint8_t* bytes, size_t size, std::vector<std::string>* entries,
                         std::string* error) {
    entries->clear();
    // No bytes at all mean no entries. unpack itself would refuse this, as it wants a complete
    // head.
    if (size == 0) return true;
    size_t used = 0;
    if (!unpack({bytes, size}, entries, &used, error)) return false;
    // Here the size is exact and unused bytes are an error, while reader_read_packed accepts more
    // bytes than the text needs and reports its length in *used.
    if (used != size)
        return fail(error, "packed text of %zu entries uses %zu of its %zu bytes", entries->size(),
                    used, size);
    return true;
}

bool reader_read_packed(const uint8_t* bytes, size_t available, std::vector<std::string>* entries,
                        size_t* used, std::string* error) {
    *used = 0;
    return unpack({bytes, available}, entries, used, error);
}

// ---- Instructions ----

bool reader_decode(const uint8_t* code, size_t size, size_t at, ReaderInstruction* out) {
    Bytes b = {code, size};
    *out = ReaderInstruction{};
    out->offset = static_cast<uint32_t>(at);
    out->command = -1;
    // Assumed until the decoding has succeeded, so that whoever follows the code stops at bytes
    // that are no instruction. The length stays 0 in that case.
    out->ends_flow = true;
    if (at >= size) {
        out->cut_off = true;
        return false;
    }
    int32_t op = static_cast<int32_t>(b.u8(at));
    out->opcode = op;
    // The low opcodes are commands themselves: one byte, no operands, and the opcode is the
    // command number.
    if (op <= OPCODE_LAST_COMMAND) {
        out->mnemonic = "CMD";
        out->length = 1;
        out->command = op;
        out->command_name = reader_command_name(op);
        out->ends_flow = false;
        return true;
    }
    const OpcodeInfo& row = opcode_info(op);
    // An opcode without a row is unknown. It leaves cut_off unset, which tells it from an
    // instruction that the end of the code cuts short.
    if (row.name == nullptr) return false;
    out->mnemonic = row.name;
    size_t length = static_cast<size_t>(opcode_length(op));
    // Covers the opcode and the fixed part of all operands, so the loop needs a check of its own
    // only for the text of a string.
    if (!b.has(at, length)) {
        out->cut_off = true;
        return false;
    }
    size_t pos = at + 1;
    for (OperandKind kind : row.operand) {
        if (kind == OPND_NONE) break;
        ReaderOperand& o = out->operand[out->operand_count++];
        o.kind = kind;
        o.at = static_cast<uint32_t>(pos);
        o.value = operand_value(b, pos, kind);
        o.target = o.value;
        // Relative jumps count from the position of their operand, not from the end of the
        // instruction. With the opcode at 100 and the operand at 101, a value of 5 leads to 106
        // and -3 to 98.
        if (kind == OPND_REL8 || kind == OPND_REL16) o.target = static_cast<int32_t>(pos) + o.value;
        if (kind == OPND_STR16) {
            // The operand is a 16-bit length with the text right behind it, which the fixed length
            // does not include. If the text is cut off, the operands are withdrawn so that none of
            // a broken instruction is used.
            if (!b.has(pos + 2, static_cast<size_t>(o.value))) {
                out->cut_off = true;
                out->operand_count = 0;
                return false;
            }
            out->text_at = static_cast<uint32_t>(pos + 2);
            length += static_cast<size_t>(o.value);
        }
        // Moves past the fixed part only and not past a string's text, so a string has to be the
        // last operand of its row.
        pos += static_cast<size_t>(operand_size(kind));
    }
    if (op >= OP_CMDEXT1 && op <= OP_CMDEXT5) {
        // The opcode gives the upper part of the command number and the next byte the lower. Two
        // above OPCODE_EXT_BASE with the byte 5 is command 517.
        out->command = (op - OPCODE_EXT_BASE) * 256 + static_cast<int32_t>(b.u8(at + 1));
        out->command_name = reader_command_name(out->command);
    }
    out->length = static_cast<uint32_t>(length);
    // Only these four never go on to the next instruction. Conditional jumps and calls do, so the
    // code after them is reached as well.
    out->ends_flow = op == OP_RET || op == OP_HALT || op == OP_JMP || op == OP_JMPS;
    return true;
}

// Gives the code offsets the instruction can lead to besides the next one. The array has room for
// two, but at most one is written. Only the first operand is looked at.
int reader_code_targets(const ReaderInstruction& in, size_t code_size, uint32_t targets[2]) {
    int n = 0;
    // A length of 0 marks an instruction that could not be decoded.
    if (in.length == 0 || in.operand_count == 0) return 0;
    const ReaderOperand& o = in.operand[0];
    bool wanted = ((o.kind == OPND_REL8 || o.kind == OPND_REL16) && is_jump(in.opcode)) ||
                  (o.kind == OPND_CODE16 && in.opcode == OP_CALL);
    // Targets outside the image are dropped and not reported. The test for a negative value must
    // come before the cast, which would make it a large number.
    if (wanted && o.target >= 0 && static_cast<size_t>(o.target) < code_size)
        targets[n++] = static_cast<uint32_t>(o.target);
    return n;
}

// ---- Names ----

// Numbers are unique, except 0 for the unavailable commands, which is "Unknown".
const char* reader_command_name(int32_t number) {
    // Names of extended operations go before the command rows. The result is nullptr if neither
    // knows the number, so callers have to check it.
    const char* name = extended_op_name(number);
    if (name != nullptr) return name;
    for (const CommandRow& row : command_rows)
        if (row.number == number && (number > 0 || std::strcmp(row.name, "Unknown") == 0)) return row.name;
    return nullptr;
}


// ---- Records inside the code image ----

ReaderCommandValue reader_command_value(uint32_t value) {
    // The same division that read_key_list makes for key values: below the base a command, from
    // the base on a key code counted from 0.
    if (value < READER_KEY_CODE_BASE) return {false, value};
    return {true, value - READER_KEY_CODE_BASE};
}

namespace {

// A length byte and that many bytes of text at *at, which moves past them.
bool counted_text(const Bytes& b, size_t* at, std::string* text) {
    // The length byte is proved first, as the second test already reads it. *at moves only on
    // success: the bytes 03 'a' 'b' 'c' at 20 leave it at 24.
    if (!b.has(*at, 1) || !b.has(*at + 1, b.u8(*at))) return false;
    *text = text_at(b, *at + 1, b.u8(*at));
    *at += 1 + b.u8(*at);
    return true;
}

bool read_menu_item(const Bytes& b, size_t* at, bool shows_keys, ReaderMenuItem* item) {
    // Works on a copy of the position and gives it back only when the item is complete.
    size_t p = *at;
    if (!b.has(p, 4)) return false;
    item->flags = b.u32(p);
    p += 4;
    // Set for all three at once, because each is stored only under some flag and 0 could be a real
    // offset.
    item->flags_body = item->argument_body = item->key_cell = READER_NO_CODE;
    // Items have no length of their own. The flags say which fields are present, so these must be
    // read in exactly this order; one field wrongly skipped would shift all the items after it.
    if (item->flags & READER_ITEM_FLAGS_CODE) {
        if (!b.has(p, 2)) return false;
        item->flags_body = b.u16(p);
        p += 2;
    }
    if (!b.has(p, 1)) return false;
    item->hot_position = static_cast<uint8_t>(b.u8(p++));
    if (!counted_text(b, &p, &item->text)) return false;
    item->has_help = (item->flags & READER_ITEM_HELP) != 0;
    if (item->has_help && !counted_text(b, &p, &item->help)) return false;
    if (item->flags & READER_ITEM_ARGUMENT) {
        if (!b.has(p, 3)) return false;
        item->argument_body = b.u16(p);
        // The width is a signed byte, so 0xFF is -1.
        item->argument_width = static_cast<int8_t>(b.u8(p + 2));
        p += 3;
    }
    item->has_command = (item->flags & READER_ITEM_COMMAND) != 0;
    if (item->has_command) {
        if (!b.has(p, 2)) return false;
        item->command_value = b.u16(p);
        p += 2;
        // The key cell depends on the menu and not on the item: it is there only if the menu shows
        // keys and the item has a command.
        if (shows_keys) {
            if (!b.has(p, 2)) return false;
            item->key_cell = b.u16(p);
            p += 2;
        }
    }
    *at = p;
    return true;
}

}  // namespace

bool reader_read_menu(const uint8_t* code, size_t size, uint32_t at, ReaderMenu* menu,
                      std::string* error) {
    Bytes b = {code, size};
    *menu = ReaderMenu{};
    menu->offset = at;
    menu->history_body = READER_NO_CODE;
    // The ten bytes are the mark, the flags (2), the item count, width, history, x (2) and y (2),
    // so the reads up to y need no further check.
    if (!b.has(at, 10)) return fail(error, "menu at 0x%04x: the header passes the end of the image", at);
    if (b.u8(at) != READER_MENU_MARK)
        return fail(error, "menu at 0x%04x: the first byte is 0x%02x, not 0xf7", at, b.u8(at));
    menu->flags = b.u16(at + 1);
    size_t count = b.u8(at + 3);
    menu->width = b.u8(at + 4);
    menu->history = b.u8(at + 5);
    // Positions are signed, so 0xFFFF is -1.
    menu->x = static_cast<int16_t>(b.u16(at + 6));
    menu->y = static_cast<int16_t>(b.u16(at + 8));
    size_t p = at + 10;
    if (!counted_text(b, &p, &menu->name) || !counted_text(b, &p, &menu->title))
        return fail(error, "menu at 0x%04x: its name or title passes the end of the image", at);
    bool bar = (menu->flags & READER_MENU_BAR) != 0;
    size_t hot_at = p;
    // The hot keys of all items stand together before the items. A bar has a second set behind the
    // first: with 5 items, item 2 (from 0) has its keys at hot_at + 2 and hot_at + 7.
    p += count * (bar ? 2 : 1);
    if (!b.has(hot_at, p - hot_at)) return fail(error, "menu at 0x%04x: its hot keys pass the end", at);
    if (menu->flags & READER_MENU_HISTORY_CODE) {
        if (!b.has(p, 2)) return fail(error, "menu at 0x%04x: its history body passes the end", at);
        menu->history_body = b.u16(p);
        p += 2;
    }
    for (size_t i = 0; i < count; ++i) {
        // Items differ in length, so each is found only by reading the one before it; p carries
        // the position from one to the next.
        ReaderMenuItem item = {};
        if (!read_menu_item(b, &p, (menu->flags & READER_MENU_SHOWS_KEYS) != 0, &item))
            return fail(error, "menu at 0x%04x: item %zu passes the end of the image", at, i + 1);
        item.hot_key = static_cast<uint8_t>(b.u8(hot_at + i));
        if (bar) item.hot_key_upper = static_cast<uint8_t>(b.u8(hot_at + count + i));
        menu->items.push_back(item);
    }
    // The first byte after the menu.
    menu->end = static_cast<uint32_t>(p);
    return true;
}

bool reader_read_cmdmap(const uint8_t* code, size_t size, uint32_t at, ReaderCmdMap* map,
                        std::string* error) {
    Bytes b = {code, size};
    *map = ReaderCmdMap{};
    map->offset = at;
    if (!b.has(at, READER_CMDMAP_HEAD_SIZE))
        return fail(error, "command map at 0x%04x: the header passes the end of the image", at);
    size_t n = b.u16(at);
    // The limit is tested before any entry is read, so a wrong offset is mostly noticed by its
    // count.
    if (n > READER_CMDMAP_MAX_ENTRIES)
        return fail(error, "command map at 0x%04x: %zu entries, at most %d", at, n, READER_CMDMAP_MAX_ENTRIES);
    for (int i = 0; i < READER_CMDMAP_HANDLERS; ++i) {
        map->handler[i] = b.u16(at + 2 + 2 * static_cast<size_t>(i));
        // Handlers must lie before the map in the image; READER_NO_CODE stands for no handler and
        // is exempt from the test.
        if (map->handler[i] != READER_NO_CODE && map->handler[i] >= at)
            return fail(error, "command map at 0x%04x: a handler at 0x%04x does not lie before it", at,
                        map->handler[i]);
    }
    map->flags = b.u16(at + 12);
    map->keydef_cell = b.u16(at + 14);
    // The cell is the offset of a 16-bit word in the image, so both of its bytes have to lie
    // inside.
    if (map->keydef_cell != READER_NO_CODE && !b.has(map->keydef_cell, 2))
        return fail(error, "command map at 0x%04x: its key definition cell lies outside the image", at);
    // All command bytes come first and then all 16-bit values, 3 bytes an entry. With 4 entries
    // and the commands at c, the values start at c + 4 and entry 2 (from 0) is made of c + 2 and c
    // + 8.
    size_t commands = at + READER_CMDMAP_HEAD_SIZE, values = commands + n;
    if (!b.has(commands, 3 * n)) return fail(error, "command map at 0x%04x: its entries pass the end", at);
    for (size_t i = 0; i < n; ++i)
        map->entries.push_back({static_cast<uint8_t>(b.u8(commands + i)), b.u16(values + 2 * i)});
    map->end = static_cast<uint32_t>(values + 2 * n);
    return true;
}

bool reader_read_textdef(const uint8_t* code, size_t size, uint32_t at, bool help,
                         ReaderTextDef* def, std::string* error) {
    Bytes b = {code, size};
    *def = ReaderTextDef{};
    def->offset = at;
    def->help = help;
    size_t p = at;
    // A data definition has no header, and its packed text starts right at `at`. A help has ten
    // bytes and a title before it.
    if (help) {
        if (!b.has(at, 10)) return fail(error, "help at 0x%04x: the header passes the end of the image", at);
        def->flags = b.u16(at + 1);
        def->height = b.u8(at + 3);
        def->width = b.u8(at + 4);
        def->x = static_cast<int16_t>(b.u16(at + 6));
        def->y = static_cast<int16_t>(b.u16(at + 8));
        p = at + 10;
        if (!counted_text(b, &p, &def->title))
            return fail(error, "help at 0x%04x: the title passes the end of the image", at);
    }
    def->text_at = static_cast<uint32_t>(p);
    size_t used = 0;
    // The reason is kept apart from the final message, which puts the sort of definition and its
    // offset before it.
    std::string why;
    // The length of the packed text is not recorded, so unpack gets everything up to the end of
    // the image and reports what it used. The has() with length 0 only makes sure that p is not
    // past the end, as b.n - p would wrap.
    if (!b.has(p, 0) || !unpack(b.sub(p, b.n - p), &def->lines, &used, &why))
        return fail(error, "%s at 0x%04x: %s", help ? "help" : "data", at, why.c_str());
    def->end = static_cast<uint32_t>(p + used);
    return true;
}

// ---- The map file ----

bool reader_load_map(const char* text, size_t size, ReaderMap* map) {
    *map = ReaderMap{};
    static const char head[] = "Map file of: ";
    std::string all(text, size);
    size_t at = 0;
    int number = 0;
    bool in_entries = false;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        // The last line needs no line feed. at then becomes one more than the size, which ends the
        // loop.
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        // Takes off the carriage return of a CR LF ending; it would otherwise shift the number
        // fields, which are counted from the end of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        ++number;
        if (number == 1) {
            // sizeof counts the closing NUL of the text, hence the - 1 here and below.
            if (line.compare(0, sizeof head - 1, head) != 0)
                return fail(&map->error, "line 1 does not start with \"%s\"", head);
            map->source = line.substr(sizeof head - 1);
            continue;
        }
        if (!in_entries) {
            // Lines are skipped up to and including the column header; entries begin with the line
            // after it.
            in_entries = line.find("Code   Stack") != std::string::npos;
            continue;
        }
        if (line.empty()) continue;
        // The summary ends the entries, and nothing after it is read. A map without one is
        // accepted as well, by running to its end.
        if (line.find("*** Summary ***") != std::string::npos) return true;
        ReaderMapEntry e;
        // One line that cannot be read refuses the whole map. The entries before it stay in the
        // result.
        if (!read_map_line(line, number, &e))
            return fail(&map->error, "line %d is not a map line: \"%s\"", number, line.c_str());
        map->entries.push_back(e);
    }
    // An empty text also ends here, as it has no first line to complain about.
    if (!in_entries) return fail(&map->error, "no column header \"Code   Stack\"");
    return true;
}

// ---- Looking things up ----

int32_t reader_public_address(const ReaderFile& file, const char* name) {
    // Letter case does not matter and the first match wins. Entries without code are passed over,
    // so a later one of the same name can still be found.
    for (const ReaderPublic& p : file.publics)
        if (p.address != READER_NO_CODE && compare_no_case(p.name.c_str(), name) == 0)
            return static_cast<int32_t>(p.address);
    return READER_NO_ADDRESS;
}

const ReaderDebugProcedure* reader_procedure_at(const ReaderFile& file, uint32_t offset) {
    // code_end belongs to the procedure, so the comparison includes it. Procedures with a limit
    // that is not shown are skipped, since they cannot be compared.
    for (const ReaderDebugProcedure& p : file.debug.procedures)
        if (p.address != READER_NOT_SHOWN && p.code_end != READER_NOT_SHOWN &&
            offset >= static_cast<uint32_t>(p.address) && offset <= static_cast<uint32_t>(p.code_end))
            return &p;
    return nullptr;
}

const ReaderDebugLine* reader_line_at(const ReaderFile& file, uint32_t offset) {
    // Finds the nearest line that starts at or before the offset: with lines at 0x10, 0x18 and
    // 0x20 the offset 0x1B gives 0x18. The records need not be sorted, and of equal offsets the
    // first is kept. Before the first line the result is nullptr.
    const ReaderDebugLine* best = nullptr;
    for (const ReaderDebugLine& l : file.debug.lines)
        if (l.offset != READER_NOT_SHOWN && static_cast<uint32_t>(l.offset) <= offset &&
            (best == nullptr || l.offset > best->offset))
            best = &l;
    return best;
}

// The pointer, like those of the two lookups above, leads into the file's own vector and is good
// only while the ReaderFile stays unchanged. It is nullptr for an unknown number.
const ReaderDebugFile* reader_debug_file(const ReaderFile& file, int32_t number) {
    for (const ReaderDebugFile& f : file.debug.files)
        if (f.number == number) return &f;
    return nullptr;
}
