// The preprocessor. There is no separate pass: the parsers call pp_handle_directive when
// they meet "#", and a false conditional is skipped right there by reading tokens with
// lexical errors switched off until its "#endif". `if_depth` counts the open conditionals
// whose branch is compiled; it is global, so a conditional may end in another file than
// the one it started in (the lexer crosses include boundaries without telling anyone).
// Also here: the raw "$" lines handed to the compiled file and the predefined symbols.
#include "front/pp.h"

#include <string>

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "front/lex.h"

PpState pp_state;
PpHooks pp_hooks;

// Indexed by PpDirective.
static constexpr const char* DIRECTIVE_NAMES[] = {
#define DIRECTIVE(name, text) text,
#include "tables/directives.def"
#undef DIRECTIVE
};
static_assert(sizeof DIRECTIVE_NAMES / sizeof DIRECTIVE_NAMES[0] == PP_DIRECTIVE_COUNT);

// A keyword only while a "#if" condition is read.
static constexpr const char* DEFINED_KEYWORD = "defined";

// Where the "#" of a directive stood.
struct HashPosition {
    int file, line, column;
};

void pp_init() { pp_state = PpState{}; }

int pp_find_directive(const char* name) {
    for (int i = 0; i < PP_DIRECTIVE_COUNT; i++)
        if (compare_no_case(name, DIRECTIVE_NAMES[i]) == 0) return i;
    return PP_UNKNOWN;
}

// ---- Conditionals ----

void pp_skip_conditional(bool stop_at_else, int line, int column) {
    bool was_skipping = lex_set_skipping(true);
    int nesting = 1;
    pp_state.if_depth++;
    for (;;) {
        if (cur_token.code == TOK_EOF) diag_eof_inside("'#if'", line, column);
        if (cur_token.code != TOK_HASH) {
            lex_next_token();
            continue;
        }
        // Blanks may stand between "#" and the name here: it is read as a token.
        if (lex_next_token() == TOK_EOF) continue;
        switch (pp_find_directive(cur_token.text)) {
        case PP_IFDEF:
        case PP_IFNDEF:
        case PP_IFEXIST:
        case PP_IFNEXIST:
        case PP_IF: nesting++; break;
        case PP_ELSE:
            if (stop_at_else && nesting == 1) {
                lex_next_token();
                lex_set_skipping(was_skipping);
                return;
            }
            break;
        case PP_ENDIF:
            if (--nesting == 0) {
                pp_state.if_depth--;
                lex_next_token();
                lex_set_skipping(was_skipping);
                return;
            }
            break;
        case PP_INCLUDE:
        case PP_DEFINE:
        case PP_ERROR:
        case PP_WARNING:
        case PP_WARN:
        case PP_MESSAGE: break;
        default: diag_msg_at_token(MSG_UNKNOWN_DIRECTIVE_FATAL, cur_token.text); break;
        }
        lex_next_token();
    }
}

// Compiles the branch (the token after the condition becomes current) or skips it.
static void enter_conditional(bool condition, const HashPosition& hash) {
    bool reported = lex_set_report_unknown(false);
    if (condition) {
        lex_next_token();
        pp_state.if_depth++;
    } else {
        pp_skip_conditional(true, hash.line, hash.column);
    }
    lex_set_report_unknown(reported);
}

// "#ifdef NAME", "#ifndef NAME": whether the name is a symbol (a register record's member
// as RECORD.MEMBER). The name is read without reporting unknown _NAME_ words: such a word
// never names a symbol except the predefined _UI_MACRO_, which this test exists to reach.
static void compile_ifdef(bool wanted, const HashPosition& hash) {
    bool reported = lex_set_report_unknown(false);
    lex_next_token();
    lex_set_report_unknown(reported);
    bool found = pp_hooks.find_symbol(true) != nullptr;
    enter_conditional(found == wanted, hash);
}

// "#if CONDITION": a constant integer expression, in which defined(NAME) may be used.
static void compile_if(const HashPosition& hash) {
    lex_add_keyword(DEFINED_KEYWORD, TOK_DEFINED);
    lex_next_token();
    bool reported = lex_set_report_unknown(false);
    int32_t value = pp_hooks.constant_expression();
    lex_remove_keyword(DEFINED_KEYWORD);
    if (value != 0)
        pp_state.if_depth++;
    else
        pp_skip_conditional(true, hash.line, hash.column);
    lex_set_report_unknown(reported);
}

// "#else" met in a compiled branch: the branch before it was taken, so the rest is skipped.
static void compile_else(const HashPosition& hash) {
    pp_skip_conditional(false, hash.line, hash.column);
    if (pp_state.if_depth < 1)
        diag_msg_at(MSG_NO_IF_DIRECTIVE, hash.column, hash.line, hash.file);
    else
        pp_state.if_depth--;
}

static void compile_endif(const HashPosition& hash) {
    if (pp_state.if_depth < 1)
        diag_msg_at(MSG_UNMATCHED_IF_ENDIF_DIRECTIVES, hash.column, hash.line, hash.file);
    else
        pp_state.if_depth--;
    lex_next_token();
}

void pp_check_end_of_source() {
    if (pp_state.if_depth != 0) diag_msg_at_token(MSG_UNMATCHED_IF_ENDIF_DIRECTIVES);
}

// ---- File names ----

struct FileName {
    std::string path;
    int file, line, column;  // where the name stood
};

// name = string-literal | "[" string-literal "]"; the bracketed form names a file in the
// main source's directory. The token after "include" or "ifexist" is current; the last
// token of the name is left current.
static FileName read_file_name() {
    lex_next_token();
    bool bracketed = cur_token.code == TOK_LBRACKET;
    if (bracketed) lex_next_token();
    if (cur_token.code != TOK_STRLIT) diag_msg_at_token(MSG_FILENAME_EXPECTED);
    FileName name{std::string(cur_token.text, size_t(cur_token.length)), cur_token.file,
                  cur_token.line, cur_token.column};
    if (bracketed) {
        if (lex_next_token() != TOK_RBRACKET) diag_msg_at_token(MSG_FILENAME_EXPECTED);
        char directory[FILE_NAME_SIZE];
        file_directory_of(file_source_name(0), directory);
        name.path.insert(0, directory);
    }
    return name;
}

// "#include NAME": the first token of the included file becomes current; when that file
// ends, reading goes on right after the name.
static void compile_include() {
    FileName name = read_file_name();
    lex_open_source(name.column, name.line, name.file, name.path.c_str());
    lex_next_token();
}

static void compile_ifexist(bool wanted, const HashPosition& hash) {
    FileName name = read_file_name();
    enter_conditional(file_exists(name.path.c_str()) == wanted, hash);
}

// ---- Definitions, switches, messages ----

// "#define NAME value": the value follows the name without "=".
static void compile_define() {
    lex_next_token();
    pp_hooks.define_constant();
}

void pp_set_warning_switch() {
    lex_next_token();
    int warning = diag_find_warning(cur_token.text);
    if (warning == NO_WARNING) {
        diag_msg_at_token(MSG_UNKNOWN_WARNING_PARAMETER, cur_token.text);
        return;
    }
    lex_next_token();
    diag_set_warning(warning, pp_hooks.constant_expression() != 0);
}

// "#error", "#warn", "#message": the one token after the name is the text.
static void compile_message(MessageId id) {
    lex_next_token();
    diag_msg_at_token(id, cur_token.text);
    lex_next_token();
}

// ---- The directive handler ----

void pp_handle_directive() {
    HashPosition hash{cur_token.file, cur_token.line, cur_token.column};
    // The name must follow "#" directly: it is read from the next character.
    lex_read_word(PP_DIRECTIVE_NAME_MAX);
    switch (pp_find_directive(cur_token.text)) {
    case PP_INCLUDE: compile_include(); break;
    case PP_DEFINE: compile_define(); break;
    case PP_IFDEF: compile_ifdef(true, hash); break;
    case PP_IFNDEF: compile_ifdef(false, hash); break;
    case PP_IFEXIST: compile_ifexist(true, hash); break;
    case PP_IFNEXIST: compile_ifexist(false, hash); break;
    case PP_IF: compile_if(hash); break;
    case PP_ELSE: compile_else(hash); break;
    case PP_ENDIF: compile_endif(hash); break;
    case PP_ERROR: compile_message(MSG_ERROR_DIRECTIVE); break;
    case PP_WARNING: pp_set_warning_switch(); break;
    case PP_WARN: compile_message(MSG_WARN_DIRECTIVE); break;
    case PP_MESSAGE: compile_message(MSG_MESSAGE_DIRECTIVE); break;
    default:
        // The name stays current: the calling parser meets it as an identifier.
        diag_msg_at(MSG_UNKNOWN_DIRECTIVE_NOTE, hash.column, hash.line, hash.file,
                    cur_token.text);
        break;
    }
}

// ---- Raw lines ----

void pp_handle_raw_line() {
    int file = cur_token.file, line = cur_token.line, column = cur_token.column;
    lex_read_raw_line();
    if (!pp_hooks.add_raw_line(cur_token.text, cur_token.length))
        diag_string_truncated(column, line, file);
    lex_next_token();
}
