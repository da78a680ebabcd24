// The preprocessor: the directive handler the parsers call at "#" (includes, defines,
// conditional compilation, warning switches, message directives), the skipping of false
// conditional blocks across include files, the raw "$" lines the compiled file carries,
// and the entry of the predefined symbols at start-up.
#pragma once

#include <cstdint>

inline constexpr int PP_DIRECTIVE_NAME_MAX = 64;   // characters of a directive name kept
inline constexpr int PP_FIRST_RAW_MAX = 256;       // the first "$" line's own buffer
inline constexpr int PP_RAW_BLOCK_STEP = 1024;     // the raw-line block grows by this much
inline constexpr int PP_RAW_LENGTH_SIZE = 2;       // each block entry: 16-bit length, text

// The directives, in the order of their table (tables index them by position).
enum PpDirective {
    PP_INCLUDE, PP_DEFINE, PP_IFDEF, PP_IFNDEF, PP_IFEXIST, PP_IFNEXIST, PP_IF, PP_ELSE,
    PP_ENDIF, PP_ERROR, PP_WARNING, PP_WARN, PP_MESSAGE,
    PP_DIRECTIVE_COUNT,
    PP_UNKNOWN = -1,
};

struct PpState {
    int if_depth;                  // open conditional blocks whose branch is compiled
    bool has_first_raw;            // the first "$" line has been stored
    uint8_t first_raw_line[PP_FIRST_RAW_MAX];  // its characters (no terminator)
    int first_raw_length;          // characters in first_raw_line
    uint8_t* raw_lines;            // later "$" lines: 16-bit length, then the characters
    int raw_lines_length;          // bytes of raw_lines in use
    int raw_lines_capacity;        // bytes allocated (a multiple of PP_RAW_BLOCK_STEP)
};
extern PpState pp_state;

// Resets the record (releasing the raw-line block of an earlier compilation).
void pp_init();

// The current token is "#": handles one directive and leaves the token after it current
// (for a true condition, the first token of the active branch).
void pp_handle_directive();
// Skips a false branch up to its "#endif" (or, with stop_at_else, a "#else" of the same
// level); line and column are those of the "#" that opened the conditional.
void pp_skip_conditional(bool stop_at_else, int line, int column);
// The current token is "$" at top level: stores the rest of the line as a raw line.
void pp_handle_raw_line();
// The "#warning NAME value" directive after its name: switches a warning on or off.
void pp_set_warning_switch();
// The start-up step: the predefined constants and entry-point names of the global scope.
void pp_enter_predefined_symbols();
// The top-level loop's check at the end of the main source: "Unmatched #if/#endif
// directives" (fatal) while a conditional is still open.
void pp_check_end_of_source();

// The directive whose name this is (case-insensitive), or PP_UNKNOWN.
int pp_find_directive(const char* name);
