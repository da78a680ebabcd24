// The built-in command table expanded from builtins.def at compile time, the first-letter
// name indexes of the command and configuration-variable tables, and the lookup and call
// routing over them. builtin_init builds the command index once per run; the call itself
// is compiled by the call compiler (compile_builtin).
#include "symbols/builtin.h"

#include <array>
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "tables/params.h"

BuiltinState builtin_state;

// ---- The table ----

namespace {

constexpr int32_t kNone = 0, kBoolean = 17, kInteger = 18, kCharacter = 36, kString = 40;

// One row of builtins.def before its parameter list is placed in the pool.
struct Row {
    uint8_t si_only;
    const char* name;
    int32_t result_type;
    uint8_t capacity;
    int16_t number;
    uint8_t call_class;
    uint8_t optional;
    const char* hint;
    int param_count;
};

// The words of a row's parameter list end with a -1 sentinel: {t1, m1, ..., -1}.
constexpr int count_pairs(std::initializer_list<int32_t> words) {
    return int(words.size() - 1) / 2;
}

#define NONE kNone
#define BOOL kBoolean
#define INT kInteger
#define CHR kCharacter
#define STR kString
#define REP BUILTIN_REPEAT
#define NO_HINT nullptr
#define PROC PARAM_PROC
#define REGS PARAM_REGISTER
#define STRPARAM PARAM_STRING_PARAM
#define ANYVAR PARAM_ANY_VARIABLE
#define VARINT PARAM_VAR_INTEGER
#define VARSTR PARAM_VAR_STRING
#define KEYDEF PARAM_KEYDEF
#define CMDMAP PARAM_CMDMAP
#define MENU PARAM_MENU
#define MENUINT PARAM_MENU_OR_INTEGER
#define DATADEF PARAM_DATADEF
#define HELPDEF PARAM_HELPDEF
#define OUT(capacity) pass_output(capacity)
#define EMPTY(mode) pass_may_be_empty(mode)
#define P(type, mode) type, mode,

constexpr Row kRows[] = {
#define BUILTIN(name, si, result, cap, number, cls, rep, opt, source, hint, params) \
    {si, name, result, cap, number, uint8_t((cls) | (rep)), opt, hint, count_pairs({params -1})},
#include "tables/builtins.def"
#undef BUILTIN
};

// Every row's list {n, 0, t1, m1, ...}, back to back in table order.
constexpr int32_t kParamPool[] = {
#define BUILTIN(name, si, result, cap, number, cls, rep, opt, source, hint, params) \
    count_pairs({params -1}), 0, params
#include "tables/builtins.def"
#undef BUILTIN
};

#undef NONE
#undef BOOL
#undef INT
#undef CHR
#undef STR
#undef REP
#undef NO_HINT
#undef PROC
#undef REGS
#undef STRPARAM
#undef ANYVAR
#undef VARINT
#undef VARSTR
#undef KEYDEF
#undef CMDMAP
#undef MENU
#undef MENUINT
#undef DATADEF
#undef HELPDEF
#undef OUT
#undef EMPTY
#undef P

static_assert(std::size(kRows) == BUILTIN_COUNT, "builtins.def must hold every command");

constexpr std::array<BuiltinEntry, BUILTIN_COUNT> make_table() {
    std::array<BuiltinEntry, BUILTIN_COUNT> table{};
    int offset = 0;
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const Row& r = kRows[i];
        table[i] = {r.si_only,  r.name,         r.result_type,
                    r.capacity, r.number,       r.call_class,
                    r.optional, r.param_count ? &kParamPool[offset] : nullptr,
                    r.hint};
        offset += 2 + 2 * r.param_count;
    }
    return table;
}

constexpr std::array<BuiltinEntry, BUILTIN_COUNT> kTable = make_table();

constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
constexpr char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names ordered byte by byte after folding to upper case; a prefix orders first.
constexpr int compare_upper(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char x = uint8_t(upper_ascii(*a)), y = uint8_t(upper_ascii(*b));
        if (x != y || x == 0) return int(x) - int(y);
    }
}

// The lookup compares lower-cased copies: both orders must agree on the table.
constexpr int compare_lower(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char x = uint8_t(lower_ascii(*a)), y = uint8_t(lower_ascii(*b));
        if (x != y || x == 0) return int(x) - int(y);
    }
}

constexpr bool sorted(const char* const* names, int count) {
    for (int i = 1; i < count; i++)
        if (compare_upper(names[i - 1], names[i]) >= 0 || compare_lower(names[i - 1], names[i]) >= 0)
            return false;
    return true;
}

constexpr bool table_sorted() {
    std::array<const char*, BUILTIN_COUNT> names{};
    for (int i = 0; i < BUILTIN_COUNT; i++) names[i] = kTable[i].name;
    return sorted(names.data(), BUILTIN_COUNT);
}
static_assert(table_sorted(), "builtins.def rows must be sorted by name, in either case");

constexpr bool config_table_indexable() {
    std::array<const char*, CONFIG_VAR_COUNT> names{};
    for (int i = 0; i < CONFIG_VAR_COUNT; i++) {
        names[i] = config_var_table[i].name;
        int n = 0;
        while (names[i][n]) n++;
        if (n > BUILTIN_NAME_MAX) return false;
    }
    return sorted(names.data(), CONFIG_VAR_COUNT);
}
static_assert(std::size(config_var_table) == CONFIG_VAR_COUNT);
static_assert(config_table_indexable(), "configuration names must be sorted and fit an index slot");

// ---- Name indexes ----

// Fills an index over `count` names, already in table order and at most
// BUILTIN_NAME_MAX long (both checked at compile time).
void build_index(BuiltinIndex& index, char (*lower)[BUILTIN_NAME_SLOT], uint8_t* si_only,
                 int count, const char* const* names, const uint8_t* flags) {
    index = {};
    for (int i = 0; i < count; i++) {
        size_t n = std::strlen(names[i]);
        for (size_t k = 0; k <= n; k++) lower[i][k] = lower_ascii(names[i][k]);
        si_only[i] = flags[i];
    }
    // first[c]: the first name whose lower-cased first character is 'a' + c or above.
    int at = 0;
    for (int c = 0; c < 26; c++) {
        while (at < count && uint8_t(lower[at][0]) < uint8_t('a' + c)) at++;
        index.first[c] = at;
    }
    while (at < count && uint8_t(lower[at][0]) <= uint8_t('z')) at++;
    index.first[26] = at;
    index.lower = lower;
    index.si_only = si_only;
    index.count = count;
}

// Binary search of one letter's run over the lower-cased copies. Both tables are checked
// at compile time to be in lower-case order as well as upper-case order, and a key byte
// on which the two orders differ ("_", "[" ...) occurs in no name, so the search finds
// every name that is there.
int search_index(const BuiltinIndex& index, const char* key, bool internal_mode) {
    int letter = key[0] - 'a';
    if (index.count == 0 || letter < 0 || letter >= 26) return BUILTIN_NOT_FOUND;
    int low = index.first[letter], high = index.first[letter + 1] - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        int order = std::strcmp(key, index.lower[mid]);
        if (order == 0) {
            if (index.si_only[mid] && !internal_mode) return BUILTIN_NOT_FOUND;
            return mid;
        }
        if (order < 0) high = mid - 1;
        else low = mid + 1;
    }
    return BUILTIN_NOT_FOUND;
}

}  // namespace

void builtin_init() {
    BuiltinState& s = builtin_state;
    const char* names[BUILTIN_COUNT];
    uint8_t flags[BUILTIN_COUNT];
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        names[i] = kTable[i].name;
        flags[i] = kTable[i].si_only;
    }
    build_index(s.commands, s.command_lower, s.command_si_only, BUILTIN_COUNT, names, flags);

    const char* config_names[CONFIG_VAR_COUNT];
    uint8_t config_flags[CONFIG_VAR_COUNT];
    for (int i = 0; i < CONFIG_VAR_COUNT; i++) {
        config_names[i] = config_var_table[i].name;
        config_flags[i] = config_var_table[i].internal_only;
    }
    build_index(s.config, s.config_lower, s.config_si_only, CONFIG_VAR_COUNT, config_names,
                config_flags);
}

int builtin_lookup(BuiltinTable table, std::string_view name, bool internal_mode) {
    if (name.empty() || name[0] == '_' || name.size() > size_t(BUILTIN_NAME_MAX))
        return BUILTIN_NOT_FOUND;
    char key[BUILTIN_NAME_SLOT];
    for (size_t k = 0; k < name.size(); k++) {
        if (name[k] == '\0') return BUILTIN_NOT_FOUND;
        key[k] = lower_ascii(name[k]);
    }
    key[name.size()] = '\0';
    const BuiltinIndex& index =
        table == BUILTIN_COMMANDS ? builtin_state.commands : builtin_state.config;
    return search_index(index, key, internal_mode);
}

const BuiltinEntry& builtin_entry(int index) {
    assert(index >= 0 && index < BUILTIN_COUNT);
    return kTable[index];
}

// ---- Routing a call ----

int builtin_call_entry(int index, bool has_arguments) {
    if (has_arguments && builtin_class(builtin_entry(index)) == BUILTIN_BARE) {
        assert(index + 1 < BUILTIN_COUNT);  // every bare command has its argument form after it
        return index + 1;
    }
    return index;
}

BuiltinRoute builtin_call_route(const BuiltinEntry& e) {
    switch (builtin_class(e)) {
    case BUILTIN_ORDINARY:
    case BUILTIN_BARE:
        return ROUTE_COMMAND;
    case BUILTIN_QUERY:
    case BUILTIN_TOGGLE:
    case BUILTIN_SET:
        return ROUTE_CONFIG_NAME;
    case BUILTIN_QUERY_INT:
    case BUILTIN_QUERY_STR:
    case BUILTIN_SET_INT:
    case BUILTIN_SET_STR:
    case BUILTIN_TOGGLE_INT:
        return ROUTE_CONFIG_NUMBER;
    case BUILTIN_FORMAT:
        return ROUTE_FORMAT;
    default:
        return ROUTE_INVALID;
    }
}

BuiltinNumberedOp builtin_numbered_op(const BuiltinEntry& e) {
    switch (builtin_class(e)) {
    case BUILTIN_QUERY_INT: return {768, kInteger, 0};
    case BUILTIN_QUERY_STR: return {769, kString, 0};
    case BUILTIN_SET_INT: return {770, kInteger, kInteger};
    case BUILTIN_SET_STR: return {771, kString, kString};
    case BUILTIN_TOGGLE_INT: return {772, kInteger, 0};
    default: return {0, 0, 0};
    }
}

int builtin_config_kind(const BuiltinEntry& e) {
    int c = builtin_class(e);
    return c >= BUILTIN_QUERY && c <= BUILTIN_SET ? c : 0;
}
