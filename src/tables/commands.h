// The editor's built-in commands as data: builtins.def expanded once, here, with the words
// its rows are written in, into one typed row per command and every row's parameter list in
// one pool. The compiler's command table and its name index (symbols/builtin), the reader's
// command names and code map, the simulated editor and the generated pages and grammars
// all read these rows.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "tables/params.h"

// Where a row's number and calling form come from (the source column).
enum CommandSource : uint8_t {
    COMMAND_SOURCE_GIVEN,      // the editor fixes both
    COMMAND_SOURCE_NUMBER,     // the editor fixes the number; the calling form is inferred
    COMMAND_SOURCE_INFERRED,   // the numbering scheme and the editor's conventions give both
    COMMAND_SOURCE_UNCERTAIN,  // as INFERRED, the calling form inferred from the name alone
};
inline constexpr int COMMAND_SOURCE_COUNT = 4;

// Result types besides the parameter types' words (PARAM_INTEGER, PARAM_CHARACTER and
// PARAM_STRING, which are the integer, character and string results).
inline constexpr int32_t COMMAND_NO_RESULT = 0;
inline constexpr int32_t COMMAND_BOOLEAN = 17;

// One row of builtins.def.
struct CommandRow {
    const char* name;       // as spelled in the table, which is sorted by the upper-cased name
    uint8_t si_only;        // 1: known only while a ".si" source is compiled
    int32_t result;         // COMMAND_NO_RESULT, COMMAND_BOOLEAN, or a parameter type's word
    uint8_t capacity;       // a string result: the capacity of the temporary receiving it
    int16_t number;         // the editor operation; -1 emits nothing (Addr)
    uint8_t call_class;     // 0 ordinary, 1 bare, 2-4 by name, 5-9 by number, 10 formatted text
    bool repeat;            // the argument-less command takes a repeat count
    uint8_t optional;       // trailing parameters that may be omitted
    CommandSource source;
    const char* hint;       // non-null: not available; shown with "not supported"
    uint8_t param_count;
};

// The parameters of a row's list as the expansion writes it, with a -1 sentinel:
// {t1, m1, ..., -1}.
constexpr int command_pair_count(std::initializer_list<int32_t> words) { return int(words.size() - 1) / 2; }

#define NONE COMMAND_NO_RESULT
#define BOOL COMMAND_BOOLEAN
#define INT PARAM_INTEGER
#define CHR PARAM_CHARACTER
#define STR PARAM_STRING
#define REP true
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

inline constexpr CommandRow command_rows[] = {
#define BUILTIN(name, si, result, cap, number, cls, rep, opt, source, hint, params)  \
    {name, si, result, cap, number, cls, bool(rep), opt, COMMAND_SOURCE_##source, hint, \
     uint8_t(command_pair_count({params -1}))},
#include "tables/builtins.def"
#undef BUILTIN
};

// Every row's list, back to back in table order: {count, 0, type 1, mode 1, ...}, the
// layout of the editor's command record.
inline constexpr int32_t command_params[] = {
#define BUILTIN(name, si, result, cap, number, cls, rep, opt, source, hint, params) \
    command_pair_count({params -1}), 0, params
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

inline constexpr int COMMAND_COUNT = int(sizeof command_rows / sizeof command_rows[0]);

// Where each row's list starts in command_params.
inline constexpr std::array<int32_t, COMMAND_COUNT> command_param_starts = [] {
    std::array<int32_t, COMMAND_COUNT> starts{};
    int32_t at = 0;
    for (int i = 0; i < COMMAND_COUNT; i++) {
        starts[i] = at;
        at += 2 + 2 * command_rows[i].param_count;
    }
    return starts;
}();
static_assert(command_param_starts[COMMAND_COUNT - 1] + 2 + 2 * command_rows[COMMAND_COUNT - 1].param_count ==
                  int32_t(sizeof command_params / sizeof command_params[0]),
              "the pool holds every row's list and nothing else");

// The list of row i: {count, 0, type 1, mode 1, ...}.
constexpr const int32_t* command_param_list(int i) { return &command_params[command_param_starts[i]]; }
