// The built-in command table made from the rows of tables/commands.h at compile time, the
// name indexes of the command and configuration-variable tables (made at compile time too,
// so a run builds nothing), and the lookup and call routing over them; the call itself is
// compiled by the call compiler (compile_builtin).
#include "symbols/builtin.h"

#include <array>
#include <cassert>
#include <cstring>

#include "base/fold.h"
#include "base/token.h"
#include "tables/commands.h"

// ---- The table ----

namespace {

static_assert(COMMAND_COUNT == BUILTIN_COUNT, "builtins.def must hold every command");

// The editor's command records, from the rows of tables/commands.h.
constexpr std::array<BuiltinEntry, BUILTIN_COUNT> make_table() {
    std::array<BuiltinEntry, BUILTIN_COUNT> table{};
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const CommandRow& r = command_rows[i];
        table[i] = {r.si_only,
                    r.name,
                    r.result,
                    r.capacity,
                    r.number,
                    uint8_t(r.call_class | (r.repeat ? BUILTIN_REPEAT : 0)),
                    r.optional,
                    r.param_count ? command_param_list(i) : nullptr,
                    r.hint};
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

// Each table has an index built at compile time: open addressing on the folded hash of
// the name (fold_hash, the hash the lexer takes of each word), each slot holding 1 + the
// row's index (0: free), with the name's length and the top byte of its hash, so that a
// probe compares only a name that may be the one.
struct NameSlot {
    int16_t entry;
    uint8_t length;
    uint8_t tag;
};

template <int SLOTS>
struct NameIndex {
    NameSlot slot[SLOTS];
};

constexpr uint8_t hash_tag(uint32_t hash) { return uint8_t(hash >> 24); }

constexpr size_t name_length(const char* name) {
    size_t n = 0;
    while (name[n]) n++;
    return n;
}

template <int SLOTS, typename Names>
constexpr NameIndex<SLOTS> build_index(const Names& names, int count) {
    NameIndex<SLOTS> index{};
    for (int i = 0; i < count; i++) {
        const char* name = names[i].name;
        uint32_t hash = fold_hash(name, name_length(name));
        uint32_t at = hash % SLOTS;
        while (index.slot[at].entry) at = (at + 1) % SLOTS;
        index.slot[at] = {int16_t(i + 1), uint8_t(name_length(name)), hash_tag(hash)};
    }
    return index;
}

constexpr int COMMAND_SLOTS = 2048;   // at most 40% full: a miss ends after a probe or two
constexpr int CONFIG_SLOTS = 1024;
static_assert(COMMAND_SLOTS >= 2 * BUILTIN_COUNT && CONFIG_SLOTS >= 2 * CONFIG_VAR_COUNT);
constexpr NameIndex<COMMAND_SLOTS> command_index = build_index<COMMAND_SLOTS>(kTable, BUILTIN_COUNT);
constexpr NameIndex<CONFIG_SLOTS> config_index =
    build_index<CONFIG_SLOTS>(config_var_table, CONFIG_VAR_COUNT);

// A stored name of the same length as name: most sources spell a command as the table
// does, so the bytes are compared first.
bool equal_no_case(std::string_view name, const char* stored) {
    if (std::memcmp(name.data(), stored, name.size()) == 0) return true;
    for (size_t k = 0; k < name.size(); k++)
        if (lower_ascii(stored[k]) != lower_ascii(name[k])) return false;
    return true;
}

template <int SLOTS, typename Names>
int search_index(const NameIndex<SLOTS>& index, const Names& names, std::string_view name,
                 uint32_t hash) {
    uint8_t tag = hash_tag(hash);
    for (uint32_t at = hash % SLOTS;; at = (at + 1) % SLOTS) {
        NameSlot slot = index.slot[at];
        if (!slot.entry) return BUILTIN_NOT_FOUND;
        if (slot.tag == tag && slot.length == name.size() && equal_no_case(name, names[slot.entry - 1].name))
            return slot.entry - 1;
    }
}

}  // namespace

int builtin_lookup(BuiltinTable table, std::string_view name, bool internal_mode) {
    if (name.empty() || name[0] == '_' || name.size() > size_t(BUILTIN_NAME_MAX))
        return BUILTIN_NOT_FOUND;
    // The current token's text comes hashed from the lexer.
    uint32_t hash = name.data() == cur_token.text && cur_token.text_hashed &&
                            name.size() == size_t(cur_token.length)
                        ? cur_token.text_hash
                        : fold_hash(name.data(), name.size());
    if (table == BUILTIN_COMMANDS) {
        int i = search_index(command_index, kTable, name, hash);
        return i != BUILTIN_NOT_FOUND && kTable[i].si_only && !internal_mode ? BUILTIN_NOT_FOUND : i;
    }
    int i = search_index(config_index, config_var_table, name, hash);
    return i != BUILTIN_NOT_FOUND && config_var_table[i].internal_only && !internal_mode
               ? BUILTIN_NOT_FOUND
               : i;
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
    case BUILTIN_QUERY_INT: return {768, PARAM_INTEGER, 0};
    case BUILTIN_QUERY_STR: return {769, PARAM_STRING, 0};
    case BUILTIN_SET_INT: return {770, PARAM_INTEGER, PARAM_INTEGER};
    case BUILTIN_SET_STR: return {771, PARAM_STRING, PARAM_STRING};
    case BUILTIN_TOGGLE_INT: return {772, PARAM_INTEGER, 0};
    default: return {0, 0, 0};
    }
}

int builtin_config_kind(const BuiltinEntry& e) {
    int c = builtin_class(e);
    return c >= BUILTIN_QUERY && c <= BUILTIN_SET ? c : 0;
}
