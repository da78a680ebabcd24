// The intrinsic forms of expressions: abs, asc, chr, iif, max, min, str, length, sizeof,
// keyname, color, chrset, tabset, and in .si sources cfgint and cfgstr. The
// primary step of the expression parser hands each keyword to expr_intrinsic, which folds
// what is known at compile time and otherwise emits a few instructions or a built-in
// command's run-time form.
#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/keytext.h"
#include "base/mem.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/settings.h"

namespace {

// Attribute words of color(): [blink] [intense] [bright] colour [on colour].
constexpr int32_t COLOR_BLINK = 128;      // blink or intense
constexpr int32_t COLOR_BRIGHT = 8;
constexpr int32_t COLOR_BACKGROUND = 16;  // multiplier of the background colour

constexpr const char* COLOR_NAMES[] = {
    "black", "blue", "green", "cyan", "red", "magenta", "yellow", "white",
};
constexpr int COLOR_COUNT = int(sizeof(COLOR_NAMES) / sizeof(COLOR_NAMES[0]));
static_assert(COLOR_COUNT == 8, "eight colours, numbered 0 to 7");

constexpr int32_t CHAR_MAX_CODE = 255;    // chr() of a constant: 0 to 255
constexpr int32_t DEFAULT_BASE = 10;      // str() without a base; 0 at run time
constexpr int32_t LOWEST_BASE = 2;        // bases str() folds (.si sources)
constexpr int32_t HIGHEST_BASE = 36;
constexpr int32_t MENU_COUNT_BYTE = 3;    // a compiled menu's item count: its fourth byte

}  // namespace

// ---- Helpers ----

static ExprPosition position_of_token() {
    return ExprPosition{cur_token.file, cur_token.line, cur_token.column};
}

static void mismatch_at(const ExprPosition& at) { diag_type_mismatch(at.column, at.line, at.file); }

// The number of the built-in command whose run-time operation a form uses (Str, KeyName,
// ChrSet: keywords, so a call never reaches their entries by name).
static int32_t command_number(const char* name) {
    int index = builtin_lookup(BUILTIN_COMMANDS, name, true);
    return index == BUILTIN_NOT_FOUND ? CODE_NO_COMMAND : builtin_entry(index).number;
}

// The descriptor holds an integer constant whose literal is emitted in place of its code.
static void constant_result(ExprValue* e, int32_t value) {
    code_constant_again(e->start, value);
    e->type = EXPR_INTEGER;
    e->is_constant = 1;
    e->bool_pending = 0;
    e->value = value;
    e->size = EXPR_INTEGER_SIZE;
}

static void computed_result(ExprValue* e, int32_t type, int32_t size) {
    e->type = type;
    e->is_constant = 0;
    e->bool_pending = 0;
    e->size = size;
}

// ---- abs, asc, chr ----

// "(" integer ")" after the name of abs or chr: a string there is a type mismatch at its
// start, its text released; false then.
static bool integer_argument(ExprValue* e, ExprPosition* at) {
    lex_next_token();
    expr_parenthesized(e, at);
    if (!expr_is_string_class(e->type)) return true;
    mismatch_at(*at);
    expr_release_text(e);
    return false;
}

// abs "(" integer ")"
static void intrinsic_abs(ExprValue* e) {
    ExprPosition at;
    if (!integer_argument(e, &at)) return;
    if (e->is_constant && e->value < 0) {
        e->value = int32_t(0u - uint32_t(e->value));
        code_constant_again(e->start, e->value);
        return;
    }
    code_op(OP_ABS);
}

// asc "(" string ")": the code of the first character.
static void intrinsic_asc(ExprValue* e) {
    lex_next_token();
    ExprPosition at;
    expr_parenthesized(e, &at);
    if (!expr_is_string_class(e->type)) {
        mismatch_at(at);
        computed_result(e, EXPR_INTEGER, EXPR_INTEGER_SIZE);
        return;
    }
    if (e->is_constant) {
        int32_t code = 0;
        if (expr_is_character(e->type))
            code = e->value;
        else if (e->size == 0)
            diag_msg_at_token(MSG_SYNTAX_ERROR);
        else
            code = static_cast<unsigned char>(e->text[0]);
        expr_release_text(e);
        constant_result(e, code);
        return;
    }
    // A computed character already is its code; a string skips its length word.
    if (!expr_is_character(e->type)) {
        code_op(OP_INC);
        code_op(OP_INC);
        code_op(OP_LDCHR);
    }
    computed_result(e, EXPR_INTEGER, EXPR_INTEGER_SIZE);
}

// chr "(" integer ")": a character, constant when the argument is; no instruction.
static void intrinsic_chr(ExprValue* e) {
    ExprPosition at;
    if (integer_argument(e, &at) && e->is_constant && (e->value < 0 || e->value > CHAR_MAX_CODE))
        diag_msg_at(MSG_CONSTANT_OUT_OF_RANGE, at.column, at.line, at.file);
    e->type = EXPR_CHARACTER;
    e->size = 1;
    e->bool_pending = 0;
}

// ---- iif, max, min ----

// A branch value of iif: any expression, a character made a string. The one-character
// temporary of that string holds the branch's value, not a string chain's: a chain the
// iif stands in (iif(...) + "x") must still take a temporary of its own, or its CATSTR 255
// would append into the one-character temporary or into a branch's literal.
static void iif_branch(ExprValue* v) {
    expr_parse(v);
    bool chain_owns = temp_state.now.temp_in_use;
    expr_char_to_string(v, true);
    temp_set_in_use(chain_owns);
}

// iif "(" condition "," a "," b ")": the condition jumps over a; a jumps over b.
static void intrinsic_iif(ExprValue* e) {
    bool saved_keep = fix_set_keep_value(false);
    lex_next_token();
    expect_lparen();
    compile_condition();
    int32_t to_b = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    fix_set_keep_value(true);
    expect_comma();
    ExprValue a;
    iif_branch(&a);
    int32_t to_end = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
    fix_resolve(fix_context_table(), code_state.code_pos, to_b);
    expect_comma();
    ExprPosition b_at = position_of_token();
    ExprValue b;
    iif_branch(&b);
    fix_resolve(fix_context_table(), code_state.code_pos, to_end);
    expect_rparen();
    if ((a.type & EXPR_CLASS_MASK) != (b.type & EXPR_CLASS_MASK)) mismatch_at(b_at);
    fix_set_keep_value(saved_keep);
    code_forget_last();   // the two branches join here
    int32_t size = a.size > b.size ? a.size : b.size;
    expr_release_text(&a);
    expr_release_text(&b);
    // The result takes a's type, except that it is 0 or 1 (boolean) only when b is too:
    // iif(c, 0, 256) is an integer, so that an `and` or `or` over it, and what converts
    // their value, see a value that may be neither (x = 0 or iif(c, 0, 256) stores 1).
    int32_t type = a.type;
    if (a.type == EXPR_BOOLEAN && b.type == EXPR_INTEGER) type = EXPR_INTEGER;
    computed_result(e, type, size);
}

// max "(" a "," b ")", min likewise.
static void intrinsic_max_min(ExprValue* e) {
    int32_t opcode = cur_token.code == TOK_MAX ? OP_MAX : OP_MIN;
    lex_next_token();
    expect_lparen();
    expr_numeric_value();
    expect_comma();
    code_push();
    expr_numeric_value();
    code_op(opcode);
    expect_rparen();
    computed_result(e, EXPR_INTEGER, EXPR_INTEGER_SIZE);
}

// ---- str ----

// The digits of n in base (2 to 36), lower-case letters above 9: a minus sign in base 10,
// the unsigned 32-bit value in the others. Returns the length.
static int32_t format_number(int32_t n, int32_t base, char* out) {
    char digits[40];
    int32_t count = 0;
    bool negative = base == DEFAULT_BASE && n < 0;
    uint32_t v = negative ? 0u - uint32_t(n) : uint32_t(n);
    do {
        uint32_t d = v % uint32_t(base);
        digits[count++] = char(d < 10 ? '0' + d : 'a' + (d - 10));
        v /= uint32_t(base);
    } while (v != 0);
    int32_t length = 0;
    if (negative) out[length++] = '-';
    while (count > 0) out[length++] = digits[--count];
    return length;
}

// str "(" n ["," base] ")": the run-time conversion Str; folded in .si sources.
static void intrinsic_str(ExprValue* e) {
    lex_next_token();
    expect_lparen();
    temp_alloc(EXPR_STRING_MAX);
    code_push();
    ExprValue n;
    expr_numeric(&n);
    expr_release_text(&n);
    code_op(OP_PUSHLONG);
    int32_t base = DEFAULT_BASE;
    bool base_known = true;
    if (cur_token.code == TOK_COMMA) {
        lex_next_token();
        ExprValue b;
        expr_numeric(&b);
        expr_release_text(&b);
        base_known = b.is_constant != 0;
        base = b.value == 0 ? DEFAULT_BASE : b.value;
    } else {
        code_op(OP_LDZERO);   // the editor's default base
    }
    expect_rparen();
    bool foldable = base_known && base >= LOWEST_BASE && base <= HIGHEST_BASE;
    if (file_state.internal_mode && n.is_constant && foldable) {
        temp_release();
        char buffer[40];
        int32_t length = format_number(n.value, base, buffer);
        char* text = static_cast<char*>(mem_allocate(long(length) + 1));
        std::memcpy(text, buffer, size_t(length));
        code_constant_again(e->start, length, text);
        e->type = EXPR_STRING;
        e->is_constant = 1;
        e->size = length;
        e->text = text;
        e->owns_text = 1;
        return;
    }
    code_op(OP_PUSHINT);
    code_command(command_number("Str"));
    computed_result(e, EXPR_STRING, EXPR_STRING_MAX);
}

// ---- length, sizeof ----

// length "(" expression ")": a constant length where the size is known at compile time.
static void intrinsic_length(ExprValue* e) {
    lex_next_token();
    ExprPosition at;
    expr_parenthesized(e, &at);
    if (e->type == EXPR_STRING && !e->is_constant) {
        code_op(OP_STRLEN);
        computed_result(e, EXPR_INTEGER, EXPR_INTEGER_SIZE);
        return;
    }
    int32_t size = e->size;
    expr_release_text(e);
    constant_result(e, size);
}

// The size sizeof gives for a symbol; false when it has none (the error is reported).
static bool size_of_symbol(ExprValue* e, const Symbol* s) {
    const char* name = cur_token.text;
    if (s && s->kind == KIND_MENU && (s->flags & SYM_DEFINED)) {
        constant_result(e, code_read_byte(s->address + MENU_COUNT_BYTE));
        return true;
    }
    // A menu not compiled yet, an unknown name, or a symbol of a kind that has no size.
    if (!s || s->kind != KIND_VARIABLE) {
        diag_msg_at_token(MSG_NOT_YET_DECLARED, name);
        return false;
    }
    if (s->type == TYPE_STRING) {
        constant_result(e, s->size);
        return true;
    }
    if ((s->type & TYPE_BY_REFERENCE) && (s->type & EXPR_TYPE_MASK) == EXPR_STRING) {
        code_load_cap(*s);   // a var string parameter's capacity, at run time
        computed_result(e, EXPR_INTEGER, EXPR_INTEGER_SIZE);
        return true;
    }
    if (file_state.internal_mode && (s->type & TYPE_ARRAY)) {
        constant_result(e, s->count);
        return true;
    }
    diag_msg_at_token(MSG_SIZE_OF_NOT_KNOWN, name);
    return false;
}

// sizeof "(" name ")": a menu's item count or a string's or array's size.
static void intrinsic_sizeof(ExprValue* e) {
    lex_next_token();
    expect_lparen();
    bool marking = sym_state.reference_marking;
    sym_set_reference_marking(false);
    const Symbol* s = cur_token.code == TOK_IDENT ? sym_find(cur_token.text) : nullptr;
    sym_set_reference_marking(marking);
    if (!size_of_symbol(e, s)) constant_result(e, 0);
    expect_identifier("Variable or Menu");
    expect_rparen();
}

// ---- color ----

static bool word_is(const char* word) {
    return cur_token.code == TOK_IDENT && compare_no_case(cur_token.text, word) == 0;
}

// A colour name and its number; an unknown word is "Undefined symbol" and counts 0.
static int32_t color_number() {
    for (int32_t i = 0; i < COLOR_COUNT; i++)
        if (word_is(COLOR_NAMES[i])) {
            lex_next_token();
            return i;
        }
    diag_undefined_symbol_here();
    if (cur_token.code == TOK_IDENT) lex_next_token();
    return 0;
}

// color "(" [blink] [intense] [bright] colour [on colour] ")"
static void intrinsic_color(ExprValue* e) {
    lex_next_token();
    expect_lparen();
    int32_t value = 0;
    if (word_is("blink")) {
        value = COLOR_BLINK;
        lex_next_token();
    }
    if (word_is("intense")) {
        value = COLOR_BLINK;
        lex_next_token();
    }
    if (word_is("bright")) {
        value += COLOR_BRIGHT;
        lex_next_token();
    }
    value += color_number();
    if (word_is("on")) {
        lex_next_token();
        value += COLOR_BACKGROUND * color_number();
    }
    expect_rparen();
    constant_result(e, value);
}

// ---- chrset, tabset ----

// chrset "(" string ")", tabset likewise: a 32-byte character set, decoded now for a
// constant text, converted by the editor's ChrSet otherwise.
static void intrinsic_char_set(ExprValue* e) {
    bool tabs = cur_token.code == TOK_TABSET;
    bool chain_owns = temp_state.now.temp_in_use;
    lex_next_token();
    expect_lparen();
    ExprPosition at = position_of_token();
    ExprValue arg;
    expr_parse(&arg);
    expr_char_to_string(&arg, true);
    if (!expr_is_string_class(arg.type)) diag_type_mismatch_here();
    if (arg.is_constant && arg.type == EXPR_STRING) {
        uint8_t set[CHAR_SET_BYTES] = {};
        std::string_view text(arg.text ? arg.text : "", size_t(arg.size));
        bool valid = tabs ? lex_parse_tab_set_text(text, set) : lex_parse_char_set_text(text, set);
        if (!valid)
            diag_msg_at(tabs ? MSG_INVALID_TAB_SET : MSG_INVALID_CHARACTER_SET, at.column, at.line,
                        at.file);
        expr_release_text(&arg);
        char* bytes = static_cast<char*>(mem_allocate(CHAR_SET_BYTES + 1));
        std::memcpy(bytes, set, CHAR_SET_BYTES);
        code_constant_again(e->start, CHAR_SET_BYTES, bytes);
        e->type = EXPR_STRING;
        e->is_constant = 1;
        e->size = CHAR_SET_BYTES;
        e->text = bytes;
        e->owns_text = 1;
        expect_rparen();
        return;
    }
    expr_release_text(&arg);
    if (tabs) diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
    code_push();
    temp_alloc(CHAR_SET_BYTES);
    code_op(OP_SWAP);
    code_op(OP_PUSHSTR);
    code_command(command_number("ChrSet"));
    // The set lives in a 32-byte temporary: a string chain it starts (chrset(s) + "x") takes
    // a 255-character temporary of its own instead of appending past the set's.
    temp_set_in_use(chain_owns);
    expect_rparen();
    computed_result(e, EXPR_STRING, CHAR_SET_BYTES);
}

// ---- keyname, cfgint, cfgstr ----

// keyname "(" key code ")": the key's name, known now for a constant code (handled like a
// string literal of that text), else looked up by the editor's KeyName when the macro runs.
static void intrinsic_keyname(ExprValue* e) {
    lex_next_token();
    expect_lparen();
    ExprValue code;
    expr_numeric(&code);
    expr_release_text(&code);
    expect_rparen();
    if (code.is_constant) {
        char name[KEY_NAME_MAX] = "";
        if (code.value != 0) keytext_name(code.value, name);   // no name: "0x" and the digits
        code_rewind(e->start);
        expr_text_constant(e, int32_t(std::strlen(name)), name);
        return;
    }
    code_op(OP_PUSHINT);
    temp_alloc(EXPR_STRING_MAX);
    code_push();
    code_command(command_number("KeyName"));
    computed_result(e, EXPR_STRING, EXPR_STRING_MAX);
}

// cfgint "(" name ")", cfgstr likewise (.si sources): the number of a configuration
// variable's integer or string setting, a constant.
static void intrinsic_cfg_number(ExprValue* e) {
    bool strings = cur_token.code == TOK_CFGSTR;
    lex_next_token();
    expect_lparen();
    int32_t number = 0;
    if (const ConfigVar* v = expr_hooks.config_lookup()) {
        if (strings) {
            number = expr_hooks.config_string_number(v->location);
        } else {
            number = expr_hooks.config_int_number(*v);
            if (number == CFG_NO_NUMBER) {
                diag_report_internal(msg_text(MSG_INVALID_CONFIG_TYPE));
                number = 0;
            }
        }
        lex_next_token();
    }
    expect_rparen();
    constant_result(e, number);
}

// ---- Dispatch ----

bool expr_is_intrinsic(int token_code) {
    switch (token_code) {
    case TOK_ABS: case TOK_ASC: case TOK_CHR: case TOK_IIF: case TOK_MAX: case TOK_MIN:
    case TOK_STR: case TOK_LENGTH: case TOK_SIZEOF: case TOK_KEYNAME: case TOK_COLOR:
    case TOK_CHRSET: case TOK_TABSET:
        return true;
    case TOK_CFGINT: case TOK_CFGSTR:
        return file_state.internal_mode;
    default:
        return false;
    }
}

int32_t expr_intrinsic(ExprValue* e) {
    switch (cur_token.code) {
    case TOK_ABS: intrinsic_abs(e); break;
    case TOK_ASC: intrinsic_asc(e); break;
    case TOK_CHR: intrinsic_chr(e); break;
    case TOK_IIF: intrinsic_iif(e); break;
    case TOK_MAX:
    case TOK_MIN: intrinsic_max_min(e); break;
    case TOK_STR: intrinsic_str(e); break;
    case TOK_LENGTH: intrinsic_length(e); break;
    case TOK_SIZEOF: intrinsic_sizeof(e); break;
    case TOK_COLOR: intrinsic_color(e); break;
    case TOK_CHRSET:
    case TOK_TABSET: intrinsic_char_set(e); break;
    case TOK_KEYNAME: intrinsic_keyname(e); break;
    default: intrinsic_cfg_number(e); break;    // cfgint, cfgstr
    }
    return e->type;
}
