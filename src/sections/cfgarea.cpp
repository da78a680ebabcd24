// The configuration area image: its initial state and the field stores that the
// configuration sections, the output stage and the installation use.
#include "sections/cfgarea.h"

#include <cassert>
#include <cstring>

CfgAreaState cfgarea_state;

static void put16(int at, uint32_t v) {
    cfgarea_state.area[at] = static_cast<uint8_t>(v);
    cfgarea_state.area[at + 1] = static_cast<uint8_t>(v >> 8);
}

static void put32(int at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

static int get16(int at) {
    return cfgarea_state.area[at] | (cfgarea_state.area[at + 1] << 8);
}

static const StringSetting& string_setting(int number) {
    assert(number >= 0 && number < STRING_SETTING_COUNT);
    return string_setting_table[number];
}

static void write_signature(uint8_t kind) {
    static const uint8_t letters[SIGNATURE_SEARCH_SIZE] = {0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z'};
    std::memcpy(cfgarea_state.area, letters, sizeof letters);
    put16(SIGNATURE_VERSION_AT, SIGNATURE_VERSION);
    cfgarea_state.area[SIGNATURE_KIND_AT] = kind;
}

static void init_string_setting(const StringSetting& s) {
    put16(s.offset, s.capacity);
    put16(s.offset + 2, s.initial_length);
    std::memcpy(cfgarea_state.area + s.offset + STRING_SETTING_HEAD, s.initial_text,
                s.initial_text_bytes);
}

void cfgarea_init() {
    std::memset(cfgarea_state.area, 0, sizeof cfgarea_state.area);
    cfgarea_state.config_compiled = false;
    write_signature(KIND_CONFIG_INITIAL);
    for (int i = 0; i < ENTRY_POINT_COUNT; ++i)
        put32(IFH_ENTRY_POINTS + 4 * i, static_cast<uint32_t>(NO_ADDRESS));
    put32(IFH_KEY_ASSIGNMENTS, static_cast<uint32_t>(NO_ADDRESS));
    put32(IFH_PROMPT_KEYS, static_cast<uint32_t>(NO_ADDRESS));
    for (const StringSetting& s : string_setting_table) init_string_setting(s);
    for (int n = 0; n < INT_SETTING_COUNT; ++n)
        put16(int_setting_offset(n), static_cast<uint16_t>(int_setting_initial[n]));
}

void cfgarea_set_compiled(bool compiled) { cfgarea_state.config_compiled = compiled; }

void cfgarea_set_kind(uint8_t kind) { cfgarea_state.area[SIGNATURE_KIND_AT] = kind; }

void cfgarea_store_entry_points(const int32_t addresses[ENTRY_POINT_COUNT]) {
    for (int i = 0; i < ENTRY_POINT_COUNT; ++i)
        put32(IFH_ENTRY_POINTS + 4 * i, static_cast<uint32_t>(addresses[i]));
}

void cfgarea_store_block(int index, int size, int32_t offset) {
    assert(index >= 0 && index < 3);
    put16(IFH_BLOCK_TABLE + 6 * index, static_cast<uint32_t>(size));
    put32(IFH_BLOCK_TABLE + 6 * index + 2, static_cast<uint32_t>(offset));
}

void cfgarea_store_text_offsets(int32_t key_assignments, int32_t prompt_keys) {
    put32(IFH_KEY_ASSIGNMENTS, static_cast<uint32_t>(key_assignments));
    put32(IFH_PROMPT_KEYS, static_cast<uint32_t>(prompt_keys));
}

void cfgarea_store_source_name(const char* name) {
    uint8_t* field = cfgarea_state.area + IFH_SOURCE_NAME;
    size_t length = std::strlen(name);
    if (length > IFH_SOURCE_NAME_SIZE - 1) length = IFH_SOURCE_NAME_SIZE - 1;
    std::memset(field, 0, IFH_SOURCE_NAME_SIZE);
    std::memcpy(field, name, length);
}

int cfgarea_int_setting(int number) {
    assert(number >= 0 && number < INT_SETTING_COUNT);
    return static_cast<int16_t>(get16(int_setting_offset(number)));
}

void cfgarea_store_int_setting(int number, int32_t value) {
    assert(number >= 0 && number < INT_SETTING_COUNT);
    put16(int_setting_offset(number), static_cast<uint32_t>(value) & 0xFFFF);
}

int cfgarea_string_capacity(int number) { return string_setting(number).capacity; }

int cfgarea_string_length(int number) { return get16(string_setting(number).offset + 2); }

const uint8_t* cfgarea_string_text(int number) {
    return cfgarea_state.area + string_setting(number).offset + STRING_SETTING_HEAD;
}

int cfgarea_store_string_setting(int number, const uint8_t* text, int length) {
    const StringSetting& s = string_setting(number);
    if (length < 0) length = 0;
    if (length > s.capacity) length = s.capacity;
    uint8_t* field = cfgarea_state.area + s.offset + STRING_SETTING_HEAD;
    if (length > 0) std::memmove(field, text, length);
    field[length] = 0;
    put16(s.offset + 2, static_cast<uint32_t>(length));
    return length;
}
