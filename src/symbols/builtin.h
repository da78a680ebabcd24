// The editor's built-in command table (the rows of tables/commands.h) and the name indexes
// over it and over the configuration variables (tables/settings.h), which one lookup
// serves; both indexes are tables made at compile time. The symbol table asks
// builtin_lookup whether a name is reserved; expressions, statements and command maps look
// commands up and route a call by class.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/token.h"
#include "tables/settings.h"

inline constexpr int BUILTIN_COUNT = 797;         // rows of builtins.def
inline constexpr int BUILTIN_NAME_MAX = 30;       // longest command name
inline constexpr int BUILTIN_NOT_FOUND = -1;      // builtin_lookup: no such name
inline constexpr int16_t BUILTIN_NO_CODE = -1;    // command number that emits nothing (Addr)

// Call classes (low five bits of call_class).
enum BuiltinClass : uint8_t {
    BUILTIN_ORDINARY = 0,
    BUILTIN_BARE = 1,           // no arguments; a call with arguments uses the next entry
    BUILTIN_QUERY = 2,          // Query, Toggle, Set of a configuration variable by name
    BUILTIN_TOGGLE = 3,
    BUILTIN_SET = 4,
    BUILTIN_QUERY_INT = 5,      // QueryInt ... ToggleInt: configuration access by number
    BUILTIN_QUERY_STR = 6,
    BUILTIN_SET_INT = 7,
    BUILTIN_SET_STR = 8,
    BUILTIN_TOGGLE_INT = 9,
    BUILTIN_FORMAT = 10,        // Format, Message, Warn, Write, WriteLine
};
inline constexpr uint8_t BUILTIN_CLASS_MASK = 0x1F;
inline constexpr uint8_t BUILTIN_REPEAT = 0x40;   // takes a repeat count, as BackSpace(3)

// One command. The layout is the editor's command record.
struct BuiltinEntry {
    uint8_t si_only;        // 1: found only while a ".si" source is compiled
    const char* name;       // as spelled in the table
    int32_t result_type;    // 0 none, 17 boolean, 18 integer, 36 character, 40 string
    uint8_t capacity;       // string result: capacity of the temporary receiving it
    int16_t number;         // editor operation; BUILTIN_NO_CODE emits nothing
    uint8_t call_class;     // BuiltinClass, plus BUILTIN_REPEAT
    uint8_t optional;       // trailing parameters that may be omitted
    const int32_t* params;  // {n, 0}, then n {type, mode} pairs; null: no parameter list
    const char* hint;       // non-null: not available to compiled macros; shown with error 227
};

// The two tables builtin_lookup serves.
enum BuiltinTable { BUILTIN_COMMANDS, BUILTIN_CONFIG_VARS };

// The index of the entry of `table` (builtin_entry, or config_var_table) named `name`
// (case-insensitive), or BUILTIN_NOT_FOUND. A name beginning with "_" is never found; a
// .si-only or internal-only entry only in internal mode (the files module's flag).
int builtin_lookup(BuiltinTable table, std::string_view name, bool internal_mode);
// The same for a NUL-terminated name; the current token's word comes measured by the lexer.
inline int builtin_lookup(BuiltinTable table, const char* name, bool internal_mode) {
    size_t length = name == cur_token.text && cur_token.text_hashed ? size_t(cur_token.length) : std::strlen(name);
    return builtin_lookup(table, std::string_view(name, length), internal_mode);
}

const BuiltinEntry& builtin_entry(int index);

inline int builtin_class(const BuiltinEntry& e) { return e.call_class & BUILTIN_CLASS_MASK; }
inline bool builtin_repeatable(const BuiltinEntry& e) { return (e.call_class & BUILTIN_REPEAT) != 0; }
inline int builtin_param_count(const BuiltinEntry& e) { return e.params ? e.params[0] : 0; }
inline int32_t builtin_param_type(const BuiltinEntry& e, int i) { return e.params[2 + 2 * i]; }
inline int32_t builtin_param_mode(const BuiltinEntry& e, int i) { return e.params[3 + 2 * i]; }

// ---- Routing a call ----
//
// The call compiler (compile_builtin, codegen/call.h) picks the entry with
// builtin_call_entry and compiles the call by builtin_call_route.

enum BuiltinRoute {
    ROUTE_COMMAND,         // argument list (or bare / repeat-count form), then the number
    ROUTE_CONFIG_NAME,     // argument: a configuration variable name (Query, Toggle, Set)
    ROUTE_CONFIG_NUMBER,   // argument: a configuration number, then an extended operation
    ROUTE_FORMAT,          // formatted-text item list
    ROUTE_INVALID,         // unknown class: "syntax error"
};

// What the numbered configuration classes emit after the number.
struct BuiltinNumberedOp {
    int operation;         // extended operation 768-772
    int result_type;       // 18 integer or 40 string
    int value_type;        // SetInt/SetStr: type of the value after ","; 0 for none
};

// The entry a call uses: a class-1 entry gives way to the entry after it when the call has
// arguments (the token after "(" is not ")").
int builtin_call_entry(int index, bool has_arguments);
BuiltinRoute builtin_call_route(const BuiltinEntry& e);
// For classes 5-9; {0, 0, 0} for any other class.
BuiltinNumberedOp builtin_numbered_op(const BuiltinEntry& e);
// Query 2, Toggle 3, Set 4: the kind the configuration access takes; 0 for other classes.
int builtin_config_kind(const BuiltinEntry& e);
