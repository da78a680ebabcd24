// Compile-time checks on the settings table: the counts, the name order the lookup
// bisects, the packing of the string settings and the locations of stored variables.
#include "tables/settings.h"

static_assert(sizeof(config_var_table) / sizeof(config_var_table[0]) == CONFIG_VAR_COUNT);
static_assert(sizeof(string_setting_table) / sizeof(string_setting_table[0]) ==
              STRING_SETTING_COUNT);
static_assert(sizeof(int_setting_initial) / sizeof(int_setting_initial[0]) ==
              INT_SETTING_COUNT);
static_assert(int_setting_offset(INT_SETTING_COUNT) == CONFIG_AREA_SIZE);

static constexpr unsigned char upper(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// Case-insensitive order of two names: upper-cased bytes, a prefix first.
static constexpr int compare_names(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (upper(*a) != upper(*b)) return upper(*a) < upper(*b) ? -1 : 1;
        if (*a == '\0') return 0;
    }
}

static constexpr bool names_sorted() {
    for (int i = 1; i < CONFIG_VAR_COUNT; ++i)
        if (compare_names(config_var_table[i - 1].name, config_var_table[i].name) >= 0)
            return false;
    return true;
}
static_assert(names_sorted(), "configuration variables are sorted case-insensitively");

// The numbers run 0..24 and each field follows the previous one; the last ends where the
// integer settings begin.
static constexpr bool strings_packed() {
    int offset = STRING_SETTINGS_START;
    for (int i = 0; i < STRING_SETTING_COUNT; ++i) {
        const StringSetting& s = string_setting_table[i];
        if (s.number != i || s.offset != offset) return false;
        if (s.initial_length > s.capacity || s.initial_text_bytes > s.initial_length) return false;
        offset += STRING_SETTING_HEAD + s.capacity + 1;
    }
    return offset == INT_SETTINGS_START;
}
static_assert(strings_packed(), "string settings are packed from offset 331 to 3610");

static constexpr bool is_string_offset(int32_t location) {
    for (const StringSetting& s : string_setting_table)
        if (s.offset == location) return true;
    return false;
}

// A stored variable names a real setting of its own type; a numbered one an editor
// command; one without storage neither.
static constexpr bool locations_valid() {
    for (const ConfigVar& v : config_var_table) {
        bool numbered = (v.access & (CFG_NUMBERED_SET | CFG_NUMBERED_QUERY)) != 0;
        if (v.location == CFG_NO_LOCATION) {
            if (v.hint == CFG_NO_HINT) return false;
        } else if (numbered) {
            if (v.location < 256 || v.location > 1535) return false;
        } else if (v.type == CFG_STRING) {
            if (!is_string_offset(v.location)) return false;
        } else {
            if (v.location < INT_SETTINGS_START || v.location >= CONFIG_AREA_SIZE) return false;
            if ((v.location - INT_SETTINGS_START) % 2 != 0) return false;
        }
        if (v.type == CFG_BOOLEAN && (v.range_low != 0 || v.range_high != 1)) return false;
    }
    return true;
}
static_assert(locations_valid(), "every stored variable names a setting of its type");

static constexpr int internal_only_count() {
    int n = 0;
    for (const ConfigVar& v : config_var_table) n += v.internal_only;
    return n;
}
static_assert(internal_only_count() == 8);

// The integer list is indexed by number, so its rows must run 0, 1, 2, ... in order.
static constexpr int int_setting_numbers[] = {
#define INT_SETTING(number, initial) number,
#include "tables/settings.def"
};
static constexpr bool int_settings_in_order() {
    for (int i = 0; i < INT_SETTING_COUNT; ++i)
        if (int_setting_numbers[i] != i) return false;
    return true;
}
static_assert(int_settings_in_order());
