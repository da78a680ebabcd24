// Configuration sections and Set, Query and Toggle: the section loop, the value rules of
// each variable type (ranges, MouseBlockType's words, KbdPath's final backslash,
// DefaultExt's lower case, StartupVideoMode's two halves), and the code of the three
// commands, which reach a setting by its number or call the editor for a numbered variable.
#include "sections/cfg.h"

#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "front/pp.h"
#include "sections/cfgarea.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/settings.h"

// The variables whose values follow rules of their own.
static constexpr const char* VIDEO_MODE_NAME = "StartupVideoMode";
static constexpr const char* MOUSE_BLOCK_NAME = "MouseBlockType";
static constexpr const char* KBD_PATH_NAME = "KbdPath";
static constexpr const char* DEFAULT_EXT_NAME = "DefaultExt";

// The plain line after "Value out of range".
static constexpr const char* RANGE_LINE = "min %ld  max %ld  actual %ld";

// MouseBlockType is written with one of the block-type words; their values 1, 2, 4 and 8
// are stored as 0 to 3.
static constexpr const char* BLOCK_TYPE_WORDS[] = {"_INCLUSIVE_", "_NON_INCLUSIVE_", "_LINE_",
                                                   "_COLUMN_"};
static constexpr int32_t BLOCK_TYPE_VALUES[] = {1, 2, 4, 8};
static_assert(sizeof BLOCK_TYPE_WORDS / sizeof BLOCK_TYPE_WORDS[0] ==
              sizeof BLOCK_TYPE_VALUES / sizeof BLOCK_TYPE_VALUES[0]);

// The largest string setting: what a section's text is cut to at most.
static constexpr int32_t STRING_CAPACITY_MAX = 255;
static constexpr bool capacities_fit() {
    for (const StringSetting& s : string_setting_table)
        if (s.capacity > STRING_CAPACITY_MAX) return false;
    return true;
}
static_assert(capacities_fit());

static constexpr uint16_t CFG_NUMBERED_BITS = CFG_NUMBERED_SET | CFG_NUMBERED_QUERY;
static constexpr uint16_t CFG_OUT_OF_SECTION = CFG_NOT_IN_CONFIG | CFG_NUMBERED_BITS;

static ExprPosition token_position() {
    return ExprPosition{cur_token.file, cur_token.line, cur_token.column};
}

static bool is_named(const ConfigVar& v, const char* name) {
    return compare_no_case(v.name, name) == 0;
}

static bool is_stored(const ConfigVar& v) {
    return v.location != CFG_NO_LOCATION && (v.access & CFG_NUMBERED_BITS) == 0;
}

static bool is_integer_class(const ConfigVar& v) {
    return v.type == CFG_BOOLEAN || v.type == CFG_INTEGER;
}

// ---- Lookup and numbering ----

const ConfigVar* cfg_lookup() {
    int index = builtin_lookup(BUILTIN_CONFIG_VARS, cur_token.text, file_state.internal_mode);
    if (index == BUILTIN_NOT_FOUND) {
        diag_msg_at_token(MSG_CONFIG_VARIABLE_EXPECTED);
        return nullptr;
    }
    const ConfigVar& v = config_var_table[index];
    if (v.hint != CFG_NO_HINT) diag_msg_at_token(MSG_NOT_USED_IN_WIN32, cur_token.text, v.hint);
    return &v;
}

int cfg_string_number(int32_t location) {
    for (int n = STRING_SETTING_COUNT - 1; n >= 0; --n)
        if (string_setting_table[n].offset == location) return n;
    diag_report_internal(msg_text(MSG_INVALID_CONFIG_STRING));
    return 0;
}

int cfg_int_number(const ConfigVar& v) {
    if (is_named(v, VIDEO_MODE_NAME)) return CFG_VIDEO_MODE_HIGH;
    if (!is_stored(v) || v.type == CFG_STRING) return CFG_NO_NUMBER;
    return int_setting_number(v.location);
}

// ---- Values in a section ----

// A constant string expression (a constant character counts as a one-character string);
// "constant string required" at the token after it otherwise. Its code is given back; the
// caller releases the text of a true result.
static bool read_constant_string(ExprValue* e) {
    int32_t start = code_state.code_pos;
    *e = ExprValue{};
    expr_parse(e);
    if (e->is_constant && expr_is_character(e->type)) expr_char_to_string(e, false);
    bool constant = e->is_constant && expr_is_string_class(e->type);
    if (!constant) {
        if (e->type != EXPR_NONE) diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
        expr_release_text(e);
    }
    code_rewind(start);
    return constant;
}

static bool is_block_type_word(const char* text) {
    for (const char* word : BLOCK_TYPE_WORDS)
        if (compare_no_case(text, word) == 0) return true;
    return false;
}

// The stored form (0 to 3) of a block-type value, or -1 for any other value.
static int32_t block_type_index(int32_t value) {
    for (int32_t i = 0; i < int32_t(sizeof BLOCK_TYPE_VALUES / sizeof BLOCK_TYPE_VALUES[0]); ++i)
        if (BLOCK_TYPE_VALUES[i] == value) return i;
    return -1;
}

// A value outside the accepted range is reported and then stored all the same.
static void check_range(const ConfigVar& v, int32_t value, const ExprPosition& at) {
    if (value >= v.range_low && value <= v.range_high) return;
    diag_msg_at(MSG_VALUE_OUT_OF_RANGE, at.column, at.line, at.file);
    con_write_line(format_message(RANGE_LINE, v.range_low, v.range_high, value));
}

// integer value = constant expression; MouseBlockType takes one of its four words.
static void assign_integer(const ConfigVar& v) {
    bool block_type = is_named(v, MOUSE_BLOCK_NAME);
    if (block_type && !is_block_type_word(cur_token.text))
        diag_msg_at_token(MSG_BAD_MOUSE_BLOCK_TYPE);
    ExprPosition at = token_position();
    int32_t value = expr_constant();
    if (block_type) {
        value = block_type_index(value);
        if (value < 0) {
            diag_msg_at_token(MSG_BAD_MOUSE_BLOCK_TYPE);
            return;
        }
    }
    check_range(v, value, at);
    if (is_stored(v)) cfgarea_store_int_setting(int_setting_number(v.location), value);
}

// KbdPath always ends in a directory separator. A text that already fills the setting
// leaves no room for one: it is kept as it is and reported as truncated (the path the
// section asked for does not fit), unless the cut was reported already.
static int32_t add_final_separator(uint8_t* text, int32_t length, int32_t capacity,
                                   bool truncated, const ExprPosition& at) {
    if (length == 0 || text[length - 1] == '\\' || text[length - 1] == '/') return length;
    if (length >= capacity) {
        if (!truncated) diag_string_truncated(at.column, at.line, at.file);
        return length;
    }
    text[length] = '\\';
    return length + 1;
}

// string value = constant string expression, cut to the setting's capacity.
static void assign_string(const ConfigVar& v) {
    ExprPosition at = token_position();
    ExprValue e;
    if (!read_constant_string(&e)) return;
    if (!is_stored(v)) {
        expr_release_text(&e);
        return;
    }
    int number = cfg_string_number(v.location);
    int32_t capacity = cfgarea_string_capacity(number);
    int32_t length = e.size;
    bool truncated = length > capacity;
    if (truncated) {
        diag_string_truncated(at.column, at.line, at.file);
        length = capacity;
    }
    uint8_t text[STRING_CAPACITY_MAX];
    if (length > 0) std::memcpy(text, e.text, size_t(length));
    expr_release_text(&e);
    if (is_named(v, KBD_PATH_NAME)) length = add_final_separator(text, length, capacity, truncated, at);
    if (is_named(v, DEFAULT_EXT_NAME))
        for (int32_t i = 0; i < length; ++i) text[i] = uint8_t(fold_lower(text[i]));
    cfgarea_store_string_setting(number, text, length);
}

// character value = constant string of at least one character; its first is stored.
static void assign_character(const ConfigVar& v) {
    ExprValue e;
    if (!read_constant_string(&e)) return;
    int32_t length = e.size;
    uint8_t first = length > 0 ? uint8_t(e.text[0]) : 0;
    expr_release_text(&e);
    if (length == 0) {
        diag_type_mismatch_here();
        return;
    }
    if (length > 1) diag_string_truncated(cur_token.column, cur_token.line, cur_token.file);
    if (is_stored(v)) cfgarea_store_int_setting(int_setting_number(v.location), first);
}

// StartupVideoMode = constant expression: the high half to setting 73, the low to 74.
static void assign_video_mode() {
    uint32_t value = uint32_t(expr_constant());
    cfgarea_store_int_setting(CFG_VIDEO_MODE_HIGH, int32_t(value >> 16));
    cfgarea_store_int_setting(CFG_VIDEO_MODE_LOW, int32_t(value & 0xFFFF));
}

// assignment = name "=" value
void cfg_assign() {
    const ConfigVar* v = cfg_lookup();
    if (!v) {
        lex_next_token();
        return;
    }
    bool video_mode = is_named(*v, VIDEO_MODE_NAME);
    if ((v->access & CFG_OUT_OF_SECTION) && !video_mode) diag_msg_at_token(MSG_OPTION_NOT_IN_CONFIG);
    lex_next_token();
    expect_assign();
    if (video_mode) {
        assign_video_mode();
        return;
    }
    switch (v->type) {
    case CFG_BOOLEAN:
    case CFG_INTEGER: assign_integer(*v); break;
    case CFG_CHARACTER: assign_character(*v); break;
    case CFG_STRING: assign_string(*v); break;
    default: diag_report_internal(msg_text(MSG_INVALID_CONFIG_TYPE)); break;
    }
}

// section = "config" {constant list | directive | assignment} "endconfig"
void cfg_section() {
    if (file_state.internal_mode && opt_state.config_in_macro) {
        cfgarea_set_compiled(false);
    } else {
        cfgarea_set_compiled(true);
        if (code_state.code_pos != 0) diag_msg_at_token(MSG_NO_DECLS_BEFORE_CONFIG);
    }
    lex_next_token();
    code_set_context(CTX_CONFIG);
    con_dot();
    for (;;) {
        switch (cur_token.code) {
        case TOK_CONSTANT: declare_constants(); break;
        case TOK_HASH: pp_handle_directive(); break;
        case TOK_ENDCONFIG:
            lex_next_token();
            sym_end_scope(false);
            return;
        default: cfg_assign(); break;
        }
    }
}

// ---- Set, Query and Toggle ----

// "Cannot Query 'Name'": the variable refuses the command (fatal).
static void refuse(const char* command, const ConfigVar& v) {
    diag_msg_at_token(MSG_CANNOT_DO, command, v.name);
}

// A variable this platform does not store reads as 0 or the empty text.
static void load_neutral_value(const ConfigVar& v) {
    if (v.type == CFG_STRING) code_str_literal(0, "");
    else code_int_literal(0);
}

// A string setting read as an argument is copied into a temporary of its own, so that a
// later query in the same argument list cannot change it.
static void query_string(int number) {
    bool in_args = call_state.in_args;
    if (in_args) {
        temp_alloc(EXPR_STRING_MAX);
        code_push();
    }
    code_op(OP_QRYCFGSTR);
    code_byte(number);
    if (in_args) code_store_str(EXPR_STRING_MAX, EXPR_STRING);
}

static void query(const ConfigVar& v) {
    if ((v.access & CFG_NO_QUERY) || (v.access & CFG_NUMBERED_BITS) == CFG_NUMBERED_SET)
        refuse("Query", v);
    lex_next_token();
    if (v.access & CFG_NUMBERED_QUERY) {
        code_command(v.location + ((v.access & CFG_NUMBERED_SET) ? 1 : 0));
    } else if (!is_stored(v)) {
        load_neutral_value(v);
    } else if (v.type == CFG_STRING) {
        query_string(cfg_string_number(v.location));
    } else {
        code_op(OP_QRYCFGINT);
        code_byte(int_setting_number(v.location));
    }
}

static void toggle(const ConfigVar& v) {
    if (v.type != CFG_BOOLEAN) refuse("Toggle", v);
    lex_next_token();
    if (!is_stored(v)) return;
    code_op(OP_TGLCFG);
    code_byte(int_setting_number(v.location));
}

// Set "(" name "," value ")": the value is computed into the accumulator and stored.
static void set(const ConfigVar& v) {
    if ((v.access & CFG_NO_SET) || (v.access & CFG_NUMBERED_BITS) == CFG_NUMBERED_QUERY)
        refuse("Set", v);
    lex_next_token();
    expect_comma();
    if (v.access & CFG_NUMBERED_SET) {
        expr_numeric_value();
        code_op(OP_PUSHLONG);
        code_command(v.location);
        return;
    }
    ExprValue e{};
    if (is_integer_class(v)) {
        expr_numeric(&e);
    } else if (v.type == CFG_CHARACTER) {
        expr_parse(&e);
        if (!expr_is_character(e.type) && e.type != EXPR_NONE) diag_type_mismatch_here();
    } else {
        compile_string_value(&e);
    }
    expr_release_text(&e);
    if (!is_stored(v)) return;
    if (v.type == CFG_STRING) {
        code_op(OP_SETCFGSTR);
        code_byte(cfg_string_number(v.location));
    } else {
        code_op(OP_SETCFGINT);
        code_byte(int_setting_number(v.location));
    }
}

int32_t cfg_access(int kind) {
    const ConfigVar* v = cfg_lookup();
    if (!v) return EXPR_NONE;
    switch (kind) {
    case CFG_ACCESS_QUERY: query(*v); break;
    case CFG_ACCESS_TOGGLE: toggle(*v); break;
    case CFG_ACCESS_SET: set(*v); break;
    default: diag_report_internal(msg_text(MSG_INVALID_CONFIG_TYPE)); break;
    }
    return v->type;
}
