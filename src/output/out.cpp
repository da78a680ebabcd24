// The compiled macro file: header, block table and blocks, and the packed text format.
// The driver calls out_write_result last; textdef packs help and data lines with
// out_pack_texts. Nothing is written after an error.
#include "output/out.h"

#include <cassert>
#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/opt.h"
#include "codegen/code.h"
#include "output/dbg.h"
#include "output/inst.h"
#include "symbols/sym.h"

OutState out_state;

void out_init() {
    std::memset(out_state.first_raw, 0, sizeof out_state.first_raw);
    out_state.first_raw_length = 0;
    out_state.has_first_raw = false;
    out_state.raw_lines.clear();
    out_state.key_assignments = NO_ADDRESS;
    std::memset(out_state.header, 0, sizeof out_state.header);
    for (BlockEntry& b : out_state.blocks) b = {0, 0};
    out_state.packed_raw.clear();
    out_state.piece_count = 0;
}

static void put16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

static void put32(uint8_t* at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

static int get16(const uint8_t* at) { return at[0] | (at[1] << 8); }

// ---- Packed texts ----
//
// The stream is made of 4-bit units, two to a byte, low half first. The fourteen most
// frequent byte values get one-unit codes; any other byte is the escape unit and its two
// halves. Runs of equal bytes become the run unit, a count and one symbol.

constexpr int NO_CODE = -1;

struct NibbleWriter {
    std::vector<uint8_t>* out;
    bool high;  // the next unit goes into the high half of the last byte
};

static void put_unit(NibbleWriter& w, int unit) {
    assert(unit >= 0 && unit < 16);
    if (w.high) {
        w.out->back() = static_cast<uint8_t>(w.out->back() | (unit << 4));
    } else {
        w.out->push_back(static_cast<uint8_t>(unit));
    }
    w.high = !w.high;
}

static void put_symbol(NibbleWriter& w, const int code[256], uint8_t b) {
    if (code[b] != NO_CODE) {
        put_unit(w, code[b]);
    } else {
        put_unit(w, PACKED_ESCAPE);
        put_unit(w, b >> 4);
        put_unit(w, b & 15);
    }
}

// Walks a list of entries. An entry claiming more bytes than the list holds ends it; only
// the first PACKED_MAX_ENTRY bytes of an entry are stored.
struct EntryCursor {
    const uint8_t* list;
    int size;
    int at;  // offset of the next entry's length word
};

static bool next_entry(EntryCursor& c, const uint8_t** text, int* stored, int* full) {
    if (c.at + 2 > c.size) return false;
    *full = get16(c.list + c.at);
    int present = c.size - (c.at + 2);
    if (present > *full) present = *full;
    *text = c.list + c.at + 2;
    *stored = present > PACKED_MAX_ENTRY ? PACKED_MAX_ENTRY : present;
    c.at += 2 + present;
    return true;
}

// The fourteen byte values with the highest counts, ties to the lower value; once every
// count is used up the remaining places hold 0.
static void choose_code_table(long counts[256], uint8_t table[PACKED_TABLE_SIZE], int code[256]) {
    for (int t = 0; t < PACKED_TABLE_SIZE; ++t) {
        int best = 0;
        for (int b = 1; b < 256; ++b)
            if (counts[b] > counts[best]) best = b;
        table[t] = static_cast<uint8_t>(best);
        counts[best] = 0;
    }
    for (int b = 0; b < 256; ++b) code[b] = NO_CODE;
    for (int t = 0; t < PACKED_TABLE_SIZE; ++t) code[table[t]] = t;
}

// A run starts at text[i] when the next byte repeats it and either it has a code and a
// third copy follows, or it has no code (two copies are then already cheaper as a run).
static bool run_starts(const uint8_t* text, int n, int i, const int code[256]) {
    uint8_t b = text[i];
    if (i + 1 >= n || text[i + 1] != b) return false;
    if (code[b] == NO_CODE) return true;
    return i + 2 < n && text[i + 2] == b;
}

static void pack_entry(NibbleWriter& w, const int code[256], const uint8_t* text, int n) {
    put_unit(w, (n / 16) % 16);
    put_unit(w, n % 16);
    int i = 0;
    while (i < n) {
        uint8_t b = text[i];
        if (run_starts(text, n, i, code)) {
            int count = 0;
            while (i + count < n && text[i + count] == b && count < PACKED_MAX_RUN) ++count;
            put_unit(w, PACKED_RUN);
            put_unit(w, count - 2);
            put_symbol(w, code, b);
            i += count;
        } else {
            put_symbol(w, code, b);
            ++i;
        }
    }
}

int out_pack_texts(const uint8_t* list, int list_size, std::vector<uint8_t>* packed) {
    packed->clear();
    if (list == nullptr || list_size < 2) return 0;

    long counts[256] = {};
    int entries = 0, greatest = 0;
    const uint8_t* text;
    int stored, full;
    EntryCursor c = {list, list_size, 0};
    while (next_entry(c, &text, &stored, &full)) {
        if (full > greatest) greatest = full;
        for (int i = 0; i < stored; ++i) ++counts[text[i]];
        ++entries;
    }

    uint8_t table[PACKED_TABLE_SIZE];
    int code[256];
    choose_code_table(counts, table, code);

    packed->reserve(2 * static_cast<size_t>(list_size) + 1024);
    packed->push_back(static_cast<uint8_t>(entries));
    packed->push_back(static_cast<uint8_t>(entries >> 8));
    packed->insert(packed->end(), table, table + PACKED_TABLE_SIZE);

    NibbleWriter w = {packed, false};
    c.at = 0;
    while (next_entry(c, &text, &stored, &full)) pack_entry(w, code, text, stored);
    return greatest;
}

// ---- Block table and headers ----

void out_layout_blocks(const OutParts& parts, bool pad) {
    int key_size = parts.key_data_length == EMPTY_KEY_DATA_SIZE ? 0 : parts.key_data_length;
    int publics_size = parts.publics_length;
    int padding = 0;
    if (pad && parts.burn_in) padding = (16 - (key_size + publics_size) % 16) % 16;
    out_state.blocks[BLOCK_KEY_DATA] = {key_size, 0};
    out_state.blocks[BLOCK_PUBLICS] = {publics_size, key_size};
    out_state.blocks[BLOCK_CODE] = {parts.code_length, key_size + publics_size + padding};
    for (int i = 0; i < BLOCK_COUNT; ++i) {
        const BlockEntry& b = out_state.blocks[i];
        uint8_t* entry = out_state.header + HDR_BLOCK_TABLE + BLOCK_ENTRY_SIZE * i;
        put16(entry, static_cast<uint32_t>(b.size));
        put32(entry + 2, static_cast<uint32_t>(b.offset));
        cfgarea_store_block(i, b.size, b.offset);
    }
}

void out_prepare_headers(const OutParts& parts) {
    std::memset(out_state.header, 0, sizeof out_state.header);
    if (!parts.config_compiled) std::memcpy(out_state.header, cfgarea_state.area, SIGNATURE_SIZE);
    out_layout_blocks(parts, false);
    for (int i = 0; i < ENTRY_POINT_COUNT; ++i)
        put32(out_state.header + HDR_ENTRY_POINTS + 4 * i,
              static_cast<uint32_t>(parts.entry_points[i]));
    cfgarea_store_entry_points(parts.entry_points);
    cfgarea_store_text_offsets(parts.key_assignments_offset, parts.prompt_keys_offset);
}

static void add_piece(const uint8_t* data, int size) {
    assert(out_state.piece_count < OUT_MAX_PIECES);
    if (size > 0) out_state.pieces[out_state.piece_count++] = {data, size};
}

bool out_compose_compiled(const OutParts& parts) {
    out_state.piece_count = 0;
    out_pack_texts(parts.raw_lines, parts.raw_lines_length, &out_state.packed_raw);
    int packed_size = static_cast<int>(out_state.packed_raw.size());
    if (parts.first_raw_length + packed_size > MAX_BLOCK_SIZE) return false;

    if (parts.config_compiled) {
        cfgarea_set_kind(KIND_CONFIG_FILE);
        add_piece(cfgarea_state.area, CONFIG_AREA_SIZE);
    } else {
        out_state.header[SIGNATURE_KIND_AT] = KIND_COMPILED;
        put16(out_state.header + HDR_RAW_FIRST, static_cast<uint32_t>(parts.first_raw_length));
        put16(out_state.header + HDR_RAW_TOTAL,
              static_cast<uint32_t>(parts.first_raw_length + packed_size));
        add_piece(out_state.header, COMPILED_HEADER_SIZE);
    }
    add_piece(parts.first_raw_line, parts.first_raw_length);
    add_piece(out_state.packed_raw.data(), packed_size);
    add_piece(parts.key_data, out_state.blocks[BLOCK_KEY_DATA].size);
    if (!parts.config_compiled) add_piece(parts.publics, out_state.blocks[BLOCK_PUBLICS].size);
    add_piece(parts.code, out_state.blocks[BLOCK_CODE].size);
    return true;
}

// ---- Raw lines ----

bool out_add_raw_line(const char* text, int length) {
    if (length < 0) length = 0;
    if (!out_state.has_first_raw) {
        out_state.has_first_raw = true;
        int kept = length > RAW_FIRST_LINE_MAX ? RAW_FIRST_LINE_MAX : length;
        std::memcpy(out_state.first_raw, text, kept);
        out_state.first_raw_length = kept;
        return kept == length;
    }
    int kept = length > PACKED_MAX_ENTRY ? PACKED_MAX_ENTRY : length;
    out_state.raw_lines.push_back(static_cast<uint8_t>(kept));
    out_state.raw_lines.push_back(static_cast<uint8_t>(kept >> 8));
    out_state.raw_lines.insert(out_state.raw_lines.end(), text, text + kept);
    return kept == length;
}

void out_set_key_assignments(int32_t offset) { out_state.key_assignments = offset; }

// ---- The output stage ----

OutParts out_gather_parts() {
    OutParts parts{};
    SymEntryPoints entry = sym_entry_points();
    parts.entry_points[0] = entry.main;
    parts.entry_points[1] = entry.when_loaded;
    parts.entry_points[2] = entry.when_purged;
    parts.entry_points[3] = entry.main_menu;
    parts.key_data = sym_state.key_data;
    parts.key_data_length = sym_state.key_data_length;
    parts.publics = sym_state.publics;
    parts.publics_length = sym_state.publics_used;
    parts.code = code_state.code_buf;
    parts.code_length = code_state.code_pos;
    parts.first_raw_line = out_state.first_raw;
    parts.first_raw_length = out_state.first_raw_length;
    parts.raw_lines = out_state.raw_lines.data();
    parts.raw_lines_length = static_cast<int>(out_state.raw_lines.size());
    parts.key_assignments_offset = out_state.key_assignments;
    parts.prompt_keys_offset = sym_state.prompt_keys;
    parts.burn_in = opt_state.burn_in;
    parts.config_compiled = cfgarea_state.config_compiled;
    return parts;
}

void out_write_compiled(const OutParts& parts) {
    if (file_state.depth != 0) diag_report_internal(msg_text(MSG_TOO_MANY_FILES));
    int slot = file_open_output();
    if (!out_compose_compiled(parts)) {
        diag_macro_too_long();  // the raw text outgrew its 16-bit size field
        return;
    }
    for (int i = 0; i < out_state.piece_count; ++i)
        file_write_block(out_state.pieces[i].size, out_state.pieces[i].data, slot);
    if (opt_state.debug_info) dbg_write(slot);   // after the code image
    out_state.packed_raw.clear();
    file_mark_complete(slot);
}

void out_write_result() {
    if (diag_state.error_count > 0) return;
    OutParts parts = out_gather_parts();
    out_prepare_headers(parts);
    if (parts.burn_in) {
        inst_install(parts);
        return;
    }
    out_write_compiled(parts);
}
