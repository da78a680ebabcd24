// The preprocessor: the directive handler the parsers call at "#" (includes, defines,
// conditional compilation, warning switches, message directives), the skipping of false
// conditional blocks across include files, and the raw "$" lines the compiled file carries.
#pragma once

#include <cstdint>

inline constexpr int PP_DIRECTIVE_NAME_MAX = 64;   // characters of a directive name kept

// The directives, in the order of their table (tables index them by position).
enum PpDirective {
#define DIRECTIVE(name, text) PP_##name,
#include "tables/directives.def"
#undef DIRECTIVE
    PP_DIRECTIVE_COUNT,
    PP_UNKNOWN = -1,
};

struct PpState {
    int if_depth;  // open conditional blocks whose branch is compiled
};
extern PpState pp_state;

struct Symbol;

// The directives reach up through these, which the driver fills at start-up: "#ifdef"
// asks the symbol table, "#if", "#define" and "#warning" read their values with the
// expression compiler and "#define" declares with the declaration compiler, and a "$" line
// goes to the compiled file's writer.
struct PpHooks {
    Symbol* (*find_symbol)(bool member_access);  // the symbol the current token names, or null
    int32_t (*constant_expression)();   // a constant integer expression, its code given back
    Symbol* (*define_constant)();       // NAME value at the name: an integer constant
    bool (*add_raw_line)(const char* text, int length);  // false when the line was cut
};
extern PpHooks pp_hooks;

// Resets the record.
void pp_init();

// The current token is "#": handles one directive and leaves the token after it current
// (for a true condition, the first token of the active branch).
void pp_handle_directive();
// Skips a false branch up to its "#endif" (or, with stop_at_else, a "#else" of the same
// level); line and column are those of the "#" that opened the conditional.
void pp_skip_conditional(bool stop_at_else, int line, int column);
// The current token is "$" at top level: the rest of the line goes to the compiled file's
// raw text (kept by the output module); a line cut to fit is "String truncated".
void pp_handle_raw_line();
// The "#warning NAME value" directive after its name: switches a warning on or off.
void pp_set_warning_switch();
// The top-level loop's check at the end of the main source: "Unmatched #if/#endif
// directives" (fatal) while a conditional is still open.
void pp_check_end_of_source();

// The directive whose name this is (case-insensitive), or PP_UNKNOWN.
int pp_find_directive(const char* name);
