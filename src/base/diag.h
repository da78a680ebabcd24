// Diagnostics: the class of a message from its number, the warning switches, the one-line
// message layout with its "File: " header, the message and error counts, the exit code,
// the end of the run on a fatal message, and the program's own text formatter. Every
// module reports through the diag_ functions; the texts come from the message table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/messages.h"

// Entries of the warning table (tables/warnings.def): the switches the "warning" directive
// turns on and off, one per message number below 200 that the compiler can report.
enum WarningId {
#define WARNING(name, number) WARN_##name,
#include "tables/warnings.def"
#undef WARNING
    WARN_COUNT
};

inline constexpr int REPORT_MODE_NORMAL = 2;    // errors are errors, 300 and above end the run
inline constexpr int REPORT_MODE_INSTALL = 1;   // while writing into the editor: errors shown as
                                                // warnings (1xxx), nothing ends the run
inline constexpr int MESSAGE_LIMIT = 256;       // printed messages before the run is cut short
inline constexpr int NO_WARNING = -1;           // diag_find_warning: no switch of that name
// Characters a formatted text holds. The program's formats, with names of at most 254
// characters, tokens of at most 1024 and paths of at most 4095, stay far below it; a text
// that would not fit is cut there.
inline constexpr size_t DIAG_FORMAT_SIZE = 16384;
// Characters of a message line for tools (diag_machine_line): a formatted text with every
// character escaped for JSON (at most six for one), a file name and the fields around.
inline constexpr size_t DIAG_LINE_SIZE = 6 * DIAG_FORMAT_SIZE + 4096;

// Where message lines go: the console layout on standard output, or one line per message on
// standard error for tools (--diagnostics=gnu: "file:line:column: class: text [code]", the
// form editors and build tools read; --diagnostics=json: one JSON object per line).
inline constexpr int DIAG_FORM_CONSOLE = 0;
inline constexpr int DIAG_FORM_GNU = 1;
inline constexpr int DIAG_FORM_JSON = 2;

// Severity classes, which are also the exit codes they raise.
inline constexpr int SEVERITY_NOTE = 0;
inline constexpr int SEVERITY_WARNING = 1;
inline constexpr int SEVERITY_ERROR = 2;

struct DiagState {
    int report_mode;             // REPORT_MODE_NORMAL, or REPORT_MODE_INSTALL; 0 or less: silent
    int form;                    // DIAG_FORM_*: where and how message lines are written
    bool line_open;              // console text was left without its line end
    int last_header_file;        // file index of the last "File: " header printed
    int message_count;           // messages printed, all classes
    int error_count;             // printed messages numbered 200 or above; no output when > 0
    int exit_code;               // highest severity printed (never lowered)
    bool banner_shown;           // the banner has been printed
    bool warning_switches[WARN_COUNT];  // by WarningId; true = reported
    int format_current;          // the format buffer holding the last result
    // format_message builds its text in one of these, the other holding the previous
    // result (an argument may point into it). Fixed buffers: a report allocates nothing,
    // so "Out of Memory" can still be told. Each is written before it is read: a run that
    // reports nothing never touches their pages.
    char format_buffers[2][DIAG_FORMAT_SIZE];
    char machine_line[DIAG_LINE_SIZE];   // the last diag_machine_line
};
extern DiagState diag_state;

// Resets the whole record: mode 2, counters 0, every warning switch on.
void diag_init();

// ---- The text formatter ----

// One argument of format_message: a text or a 32-bit number. Conversions take their
// arguments in order; a number given to "%s" prints in decimal, a text given to a numeric
// conversion counts as 0, a missing argument is an empty text or 0, a null text is empty.
struct FormatArg {
    const char* text;  // nullptr for a number
    int32_t number;
    FormatArg(const char* t) : text(t ? t : ""), number(0) {}
    FormatArg(int32_t n) : text(nullptr), number(n) {}
};

// The formatter on an argument array. Conversions: %s %fs (text), %c, %d %i (low 16 bits,
// signed), %x (low 16 bits sign-extended, hexadecimal), %ld %li %lx (32 bits); an optional
// width before the conversion: leading "0" pads with zeros, "-" left-justifies, and a text
// longer than the width becomes width "*". The result lives in diag_state.format_buffers;
// it is valid until the next call but one, so an argument may point into the previous
// result.
const char* format_message_list(const char* format, const FormatArg* args, int count);

// format_message("Cannot %s '%s'", "open", name); format_message("%4x", 26).
template <typename... Args>
const char* format_message(const char* format, Args... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(int32_t{0})};
    return format_message_list(format, list, int(sizeof...(Args)));
}

// ---- Reporters ----

// The general reporter: prints the message at (line, column) of file `file` when its
// class is switched on, counts it, raises the exit code, and ends the run through
// file_shutdown for a fatal number (300 or above) in normal mode.
void diag_report(const char* text, int column, int line, int file, int number);
void diag_report_at_token(const char* text, int number);  // at the current token's start
void diag_report_general(const char* text, int number);   // (0,0) in the last named file
void diag_report_internal(const char* text);              // a "can't happen": 347 at the token
// A warning of the message table that has no switch (the warning directive cannot turn it
// off) is always reported; any other number below 200 without a switch is a defect.

// A message of the table formatted with its arguments, at a given place, at the current
// token, at (0,0) of the last named file. Calls read as one line:
//   diag_msg_at_token(MSG_SYNTAX_ERROR);
//   diag_msg_at(MSG_DUPLICATE_LABEL, col, line, file, name);
template <typename... Args>
void diag_msg_at(MessageId id, int column, int line, int file, Args... args) {
    diag_report(format_message(msg_text(id), args...), column, line, file, msg_number(id));
}
template <typename... Args>
void diag_msg_at_token(MessageId id, Args... args) {
    diag_report_at_token(format_message(msg_text(id), args...), msg_number(id));
}
template <typename... Args>
void diag_msg_general(MessageId id, Args... args) {
    diag_report_general(format_message(msg_text(id), args...), msg_number(id));
}

// The fixed reporters: one text, one number each; "here" means at the current token.
void diag_syntax_error();   // invalid character / unexpected end-of-file / syntax error
void diag_invalid_char();   // 346 with the token text and the character's code
void diag_eof_inside(const char* what, int line, int column);  // 326 at the reader position
void diag_type_mismatch(int column, int line, int file);
void diag_type_mismatch_here();
void diag_undefined_symbol(int column, int line, int file, const char* name);
void diag_undefined_symbol_here();
void diag_unknown_keyword();
void diag_out_of_memory();  // fatal, at (0,0) of the last named file
void diag_macro_too_long();
void diag_string_truncated(int column, int line, int file);
void diag_duplicate_identifier(int column, int line, int file, const char* name);
void diag_duplicate_key(int column, int line, int file);
void diag_reserved_keyword(int column, int line, int file, const char* name);
void diag_redeclaration(int column, int line, int file, const char* name);
// "%s expected" (336) at the current token; returns false for the caller to pass on.
bool diag_expected(const char* what);

// ---- Switches and exit code ----

// The warning switch named `name` (case-insensitive), or NO_WARNING.
int diag_find_warning(const char* name);
void diag_set_warning(int warning, bool on);
// Sets the report mode (REPORT_MODE_INSTALL while writing into the editor); returns the
// previous one, for the caller to restore.
int diag_set_report_mode(int mode);
// Sets the form message lines are written in (DIAG_FORM_*).
void diag_set_form(int form);
// A message line for tools: the gnu form or a JSON object, without its line end. Shown is
// the severity the console shows (SEVERITY_*), code the four-digit code it shows; a line of
// 0 or less names no position.
// The line lives in diag_state.machine_line until the next call.
const char* diag_machine_line(int form, const char* text, int column, int line, const char* file,
                              int shown, int number, int code);
// Raises the exit code to `code` if it is lower (the driver's syntax-only runs give 2).
void diag_raise_exit_code(int code);
