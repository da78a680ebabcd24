// Expressions: the operator table, the primary, unary and binary steps, constant folding
// by rewinding the code buffer, the look-back peepholes, string joins and comparisons,
// substrings and `in`, and the entry points every value-consuming parser calls.
//
// Nothing is built as a tree. Every operand's code is emitted as it is parsed; when both
// operands of an operation turn out constant, the code is rewound to the left operand's
// start and the folded value emitted in its place. An ExprValue remembers where its code
// began (`start`) so that the rewind discards exactly that operand.
#include "codegen/expr.h"

#include <cassert>
#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/mem.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/keycodes.h"

ExprState expr_state;
ExprHooks expr_hooks;

// ---- The operator table ----

namespace {

constexpr uint16_t OPR_UNARY = 0x40;
constexpr uint16_t OPR_BINARY = 0x20;
constexpr uint16_t OPR_BOOLEAN = 0x80;
constexpr uint16_t OPR_PRECEDENCE = 0x1F;
constexpr int32_t OPR_NO_INSTRUCTION = 0;

struct OperatorRow {
    uint16_t word;         // flags | precedence
    uint16_t instruction;  // Opcode, or OPR_NO_INSTRUCTION
};

constexpr OperatorRow OPERATORS[] = {
#define OPERATOR(token, flags, precedence, instruction) \
    {uint16_t((flags) | (precedence)), uint16_t(instruction)},
#include "tables/operators.def"
#undef OPERATOR
};
static_assert(sizeof(OPERATORS) / sizeof(OPERATORS[0]) == TOK_OPERATOR_COUNT,
              "one operator row per token code 0 to 26");

// The rows are in token-code order: each row's token must sit at its own index.
constexpr int OPERATOR_TOKENS[] = {
#define OPERATOR(token, flags, precedence, instruction) TOK_##token,
#include "tables/operators.def"
#undef OPERATOR
};
constexpr bool rows_in_token_order() {
    for (int i = 0; i < TOK_OPERATOR_COUNT; i++)
        if (OPERATOR_TOKENS[i] != i) return false;
    return true;
}
static_assert(rows_in_token_order(), "operators.def rows follow the token codes");

}  // namespace

static uint16_t operator_word(int token) {
    return token >= 0 && token < TOK_OPERATOR_COUNT ? OPERATORS[token].word : 0;
}
static bool is_binary(int token) { return (operator_word(token) & OPR_BINARY) != 0; }
static bool is_boolean_op(int token) { return (operator_word(token) & OPR_BOOLEAN) != 0; }
static int precedence(int token) { return operator_word(token) & OPR_PRECEDENCE; }
static int32_t instruction(int token) { return OPERATORS[token].instruction; }

// ---- Small helpers ----

static ExprPosition token_position() {
    return ExprPosition{cur_token.file, cur_token.line, cur_token.column};
}

static void type_mismatch_at(const ExprPosition& at) {
    diag_type_mismatch(at.column, at.line, at.file);
}

static bool internal_source() { return file_state.internal_mode; }

// A fresh descriptor for an operand whose code starts here.
static void start_operand(ExprValue* e) {
    e->start = code_state.code_pos;
    e->type = EXPR_NONE;
    e->bool_pending = 0;
    e->is_constant = 1;
    e->size = 0;
    e->value = 0;
    e->text = nullptr;
    e->owns_text = 0;
}

// The descriptor holds the integer constant v, already emitted.
static void set_int_constant(ExprValue* e, int32_t v, int32_t type) {
    e->type = type;
    e->is_constant = 1;
    e->bool_pending = 0;
    e->value = v;
    e->size = EXPR_INTEGER_SIZE;
}

static int32_t number_type(int32_t v) { return v == 0 || v == 1 ? EXPR_BOOLEAN : EXPR_INTEGER; }

// A copy of length bytes that the descriptor owns (with a NUL after them for convenience).
static char* copy_text(int32_t length, const char* text) {
    char* copy = static_cast<char*>(mem_allocate(long(length) + 1));
    if (length > 0 && text) std::memcpy(copy, text, size_t(length));
    return copy;
}

static void set_owned_string(ExprValue* e, int32_t length, char* text) {
    e->type = EXPR_STRING;
    e->is_constant = 1;
    e->size = length;
    e->text = text;
    e->owns_text = 1;
}

void expr_release_text(ExprValue* e) {
    if (e->owns_text && e->text) mem_release(long(e->size) + 1, const_cast<char*>(e->text));
    e->text = nullptr;
    e->owns_text = 0;
}

// The text of a constant of the string class: a character contributes its one byte.
struct ConstText {
    const char* text;
    int32_t length;
    char one;       // a character's byte
    const char* bytes() const { return text ? text : &one; }
};
static ConstText constant_text(const ExprValue& e) {
    if (expr_is_character(e.type)) return ConstText{nullptr, 1, char(e.value)};
    return ConstText{e.text ? e.text : "", e.size, 0};
}

// ---- Module state ----

void expr_init() { expr_state = ExprState{}; }

void expr_clear_condition() { expr_state.condition = false; }

// ---- Conversions ----

void expr_to_boolean(ExprValue* e) {
    if (e->bool_pending && e->type == EXPR_INTEGER) {
        code_op(OP_TOBOOL);
        e->type = EXPR_BOOLEAN;
    }
    e->bool_pending = 0;
}

void expr_store_char_in_temp() {
    code_push();
    temp_alloc(1);
    code_op(OP_SWAP);
    code_store_str(1, EXPR_CHARACTER);
}

void expr_char_to_string(ExprValue* e, bool emit) {
    if (!expr_is_character(e->type)) return;
    if (e->is_constant) {
        char* text = copy_text(1, nullptr);
        text[0] = char(e->value);
        set_owned_string(e, 1, text);
        if (emit) code_constant_again(e->start, 1, text);
        return;
    }
    e->type = EXPR_STRING;
    e->size = 1;
    if (emit) expr_store_char_in_temp();
}

// ---- Forward declarations of the grammar ----

static void parse_primary(ExprValue* e);
static void binary_step(ExprValue* left);

// operand = primary { binary operator binding tighter than `limit` }
static void parse_operand(ExprValue* e, int limit) {
    parse_primary(e);
    while (is_binary(cur_token.code) && precedence(cur_token.code) < limit) binary_step(e);
}

// ---- Substrings ----

// The capacity of a computed substring: a frame parameter may hold any string.
static int32_t computed_capacity(const Symbol& s) {
    return (s.type & TYPE_FRAME_PARAM) ? EXPR_STRING_MAX : s.size;
}

// Constant start and count give a capacity of count (at most 255) when both are above 0;
// otherwise (or for a range that runs backwards) nothing can be copied.
static int32_t constant_capacity(int32_t start, int32_t count) {
    if (start <= 0 || count <= 0) return 0;
    return count > EXPR_STRING_MAX ? EXPR_STRING_MAX : count;
}

// The substring into a temporary of the given capacity; the stack holds address, start,
// count.
static void finish_substring(ExprValue* e, int32_t capacity) {
    temp_alloc(capacity);
    code_substr(capacity);
    expect_rbracket();
    e->type = EXPR_STRING;
    e->size = capacity;
    e->is_constant = 0;
}

// ":" n "]": n characters from the start (pushed after the string's address).
static void substring_count(ExprValue* e, const Symbol& s, const ExprValue& first) {
    bool saved_in_use = temp_set_in_use(false);
    lex_next_token();
    code_push();
    ExprValue count;
    expr_numeric(&count);
    code_push();
    int32_t capacity = first.is_constant && count.is_constant
                           ? constant_capacity(first.value, count.value)
                           : computed_capacity(s);
    finish_substring(e, capacity);
    temp_set_in_use(saved_in_use);
}

// ".." j "]": positions start to j. The start is pushed twice, as the substring's start
// and for the count j - start + 1; a constant 0 or 1 was pushed directly (PUSHZERO,
// PUSHONE) without passing the accumulator, so it is pushed directly again. (A range part
// store computes its count otherwise, on purpose: see compile_part_target.)
static void substring_range(ExprValue* e, const Symbol& s, const ExprValue& first) {
    bool saved_in_use = temp_set_in_use(false);
    lex_next_token();
    code_push();
    int32_t first_push = code_last();
    int32_t again = code_state.code_pos;
    if (first_push == OP_PUSHZERO || first_push == OP_PUSHONE)
        code_op(first_push);
    else
        code_push();
    ExprValue last;
    expr_numeric(&last);
    int32_t capacity;
    if (first.is_constant && last.is_constant) {
        // SUBSTR copies at most the capacity, so pushing the end as the count is enough.
        code_rewind(again);
        code_int_literal(last.value);
        code_push();
        uint32_t count = uint32_t(last.value) - uint32_t(first.value) + 1u;
        capacity = constant_capacity(first.value, int32_t(count));
    } else {
        code_op(OP_SUB);
        code_op(OP_NEG);
        code_op(OP_INC);
        code_push();
        capacity = computed_capacity(s);
    }
    finish_substring(e, capacity);
    temp_set_in_use(saved_in_use);
}

// s "[" i ( "]" | ":" n "]" | ".." j "]" ), the string's address in the accumulator and
// "[" current. s[i] is read as s[i:1]: the "]" gives way to ":" and an inserted number 1.
static void parse_substring(ExprValue* e, const Symbol& s) {
    code_push();
    lex_next_token();
    ExprValue first;
    expr_numeric(&first);
    if (cur_token.code == TOK_RBRACKET) lex_push_back_one();
    if (cur_token.code == TOK_COLON) return substring_count(e, s, first);
    if (cur_token.code == TOK_DOTDOT) return substring_range(e, s, first);
    expect_rbracket();
    e->is_constant = 0;
}

// ---- Variables ----

static void warn_uninitialized(const Symbol& s, const char* name, const ExprPosition& at) {
    if (s.flags & SYM_INITIALIZED) return;
    diag_msg_at(MSG_USED_BEFORE_INIT, at.column, at.line, at.file, name);
}

// A named constant: its value is known, and emitted as a literal.
static void named_constant(ExprValue* e, const Symbol& s) {
    lex_next_token();
    e->is_constant = 1;
    if (expr_is_string_class(e->type) && !expr_is_character(e->type)) {
        e->text = s.text;
        e->owns_text = 0;
        e->size = s.size;
        code_str_literal(s.size, s.text);
    } else {
        e->value = s.value;
        code_int_literal(s.value);
    }
}

// An element of a .si integer array: address, index, ARRIDX with the element count, LDIND.
// (An element store gives ARRIDX the array's bytes instead: see compile_element_target.)
static void array_element(ExprValue* e, const Symbol& s) {
    code_load_addr(s);
    code_push();
    expect_lbracket();
    expr_numeric_value();
    expect_rbracket();
    code_op(OP_ARRIDX);
    code_word(s.count);
    code_op(OP_LDIND);
    e->size = EXPR_INTEGER_SIZE;
}

// variable = name [ "." member ] [ "[" ... "]" ] | .si: name "=" expression
// `found` is the symbol sym_find gave for the name.
static void variable_reference(ExprValue* e, Symbol* found) {
    Symbol* s = sym_variable_of(found);
    if (!s || s->kind != KIND_VARIABLE) {
        e->type = EXPR_NONE;
        e->is_constant = 0;
        if (cur_token.code == TOK_IDENT) lex_next_token();
        return;
    }
    e->start = code_state.code_pos;
    e->size = s->size;
    e->type = s->type & EXPR_TYPE_MASK;
    e->is_constant = 0;
    if (s->flags & SYM_CONSTANT) return named_constant(e, *s);

    char name[SYM_NAME_MAX + 1];
    size_t length = cur_token.text_hashed ? size_t(cur_token.length) : std::strlen(cur_token.text);
    if (length > size_t(SYM_NAME_MAX)) length = SYM_NAME_MAX;
    std::memcpy(name, cur_token.text, length);
    name[length] = '\0';
    ExprPosition at = token_position();
    lex_next_token();

    if (expr_is_string_class(e->type)) {
        if (s->type & TYPE_FRAME_PARAM)
            code_load_int(*s);    // the slot holds the string's address
        else
            code_load_addr(*s);
        if (cur_token.code == TOK_LBRACKET) parse_substring(e, *s);
    } else if (internal_source() && (s->type & TYPE_ARRAY)) {
        array_element(e, *s);
    } else if (internal_source() && cur_token.code == TOK_ASSIGN) {
        compile_assignment(s, false);
        return;   // an assignment used as a value: no initialization check
    } else {
        code_load_value(*s);
    }
    warn_uninitialized(*s, name, at);
}

// ---- Identifiers ----

// identifier = call | variable
static void identifier_step(ExprValue* e) {
    Symbol* s = sym_find(cur_token.text);
    if (s && (s->kind == KIND_PROC || s->kind == KIND_MENU)) {
        e->type = compile_user_call(s);
        e->is_constant = 0;
        e->size = e->type == EXPR_STRING ? EXPR_STRING_MAX : EXPR_INTEGER_SIZE;
        return;
    }
    if (s && s->kind == KIND_VARIABLE) return variable_reference(e, s);
    if (s) {
        diag_msg_at_token(MSG_INVALID_USE_OF_IDENTIFIER, cur_token.text);
        lex_next_token();
        return;
    }
    int command = builtin_lookup(BUILTIN_COMMANDS, cur_token.text, internal_source());
    if (command != BUILTIN_NOT_FOUND) {
        const BuiltinEntry& entry = builtin_entry(command);
        e->type = compile_builtin(command);
        e->is_constant = 0;
        e->size = expr_is_character(e->type) ? 1
                  : e->type == EXPR_STRING   ? entry.capacity
                                             : EXPR_INTEGER_SIZE;
        return;
    }
    diag_undefined_symbol_here();
    lex_next_token();
}

// ---- Unary operators ----

// unary = ("~" | "not" | "-" | "+") primary
static void unary_step(ExprValue* e) {
    int op = cur_token.code;
    ExprPosition at = token_position();
    lex_next_token();
    parse_primary(e);
    if (!expr_is_integer_class(e->type)) {
        expr_release_text(e);
        type_mismatch_at(at);
        e->type = EXPR_NONE;
        e->is_constant = 0;
        return;
    }
    e->size = EXPR_INTEGER_SIZE;
    if (e->is_constant) {
        uint32_t v = uint32_t(e->value);
        int32_t type = EXPR_INTEGER;
        switch (op) {
        case TOK_TILDE: v = ~v; break;
        case TOK_MINUS: v = 0u - v; break;
        case TOK_NOT: v = v == 0 ? 1 : 0; type = EXPR_BOOLEAN; break;
        default: break;   // "+": the value itself
        }
        code_constant_again(e->start, int32_t(v));
        set_int_constant(e, int32_t(v), type);
        return;
    }
    expr_to_boolean(e);
    switch (op) {
    case TOK_NOT: code_op(OP_LNOT); break;
    case TOK_TILDE:
    case TOK_MINUS: {
        int32_t opcode = op == TOK_TILDE ? OP_BITNOT : OP_NEG;
        if (code_last() == opcode)
            code_drop_last();    // ~~x and --x are x
        else
            code_op(opcode);
        e->type = EXPR_INTEGER;
        break;
    }
    default: break;
    }
}

// ---- Folding ----

static int32_t shift_count(int32_t r) {
    uint32_t n = uint32_t(r > 32 ? 32 : r);
    return int32_t(n % 32u);
}

// The value of L op R for two integer constants (32-bit two's complement, wrapping).
static int32_t fold(int op, int32_t l, int32_t r) {
    uint32_t ul = uint32_t(l), ur = uint32_t(r);
    switch (op) {
    case TOK_MOD:
    case TOK_SLASH:
        if (r == 0) {
            diag_msg_at_token(MSG_DIVISION_BY_ZERO);
            return 0;
        }
        if (r == -1) return op == TOK_MOD ? 0 : int32_t(0u - ul);   // INT_MIN / -1 wraps
        return op == TOK_MOD ? l % r : l / r;
    case TOK_STAR: return int32_t(ul * ur);
    case TOK_PLUS: return int32_t(ul + ur);
    case TOK_MINUS: return int32_t(ul - ur);
    case TOK_SHR: {
        int32_t n = shift_count(r);
        return l < 0 ? int32_t(~(~ul >> n)) : int32_t(ul >> n);
    }
    case TOK_SHL: return int32_t(ul << shift_count(r));
    case TOK_GT: return l > r;
    case TOK_GE: return l >= r;
    case TOK_LE: return l <= r;
    case TOK_LT: return l < r;
    case TOK_NE: return l != r;
    case TOK_EQEQ: return l == r;
    case TOK_AMP: return int32_t(ul & ur);
    case TOK_CARET: return int32_t(ul ^ ur);
    case TOK_BAR: return int32_t(ul | ur);
    case TOK_AND: return l != 0 && r != 0;
    case TOK_OR: return l != 0 || r != 0;
    default:
        diag_report_internal(msg_text(MSG_INVALID_CONSTANT_OPERATOR));
        return 0;
    }
}

// ---- Binary operators on integers ----

// x + 0, x - 0: the push and the 0 go; x + 1, x - 1: INC, DEC.
static void emit_add_sub(int op, const ExprValue& right) {
    int32_t last = code_last();
    if (right.is_constant && (last == OP_LDZERO || last == OP_LDONE)) {
        code_drop_last();
        assert(right.start >= 1 && code_state.code_pos == right.start);
        code_rewind(right.start - 1);   // the push of the left operand
        if (last == OP_LDONE) code_op(op == TOK_PLUS ? OP_INC : OP_DEC);
        return;
    }
    code_op(instruction(op));
}

// The instruction of a computed integer operation; `offset` is where the step's code began,
// `unconverted` the left operand's type before its conversion to 0 or 1.
static void emit_integer_op(ExprValue* left, int op, const ExprValue& right, int32_t offset,
                            int32_t chain, int32_t unconverted) {
    switch (op) {
    case TOK_PLUS:
    case TOK_MINUS: emit_add_sub(op, right); break;
    case TOK_EQEQ:
    case TOK_NE:
        if (right.is_constant && right.value == 0) {
            code_rewind(offset);         // x == 0 is not x; x <> 0 is x
            if (op == TOK_EQEQ) code_op(OP_LNOT);
            // The rewind takes back the TOBOOL of a left operand still to be made 0 or 1 (an
            // and/or of integers): x <> 0 is then that value unconverted, so it keeps the
            // integer type, and whatever needs 0 or 1 converts it (x = (a and 128) <> 0
            // stores 1, not 128). After LNOT the value is 0 or 1 already.
            if (op == TOK_NE) left->type = unconverted;
            return;                      // the type stays the left operand's
        }
        code_op(instruction(op));
        break;
    case TOK_AND:
    case TOK_OR:
        left->type = left->type == EXPR_INTEGER || right.type == EXPR_INTEGER ? EXPR_INTEGER
                                                                               : EXPR_BOOLEAN;
        fix_resolve(fix_context_table(), code_state.code_pos, chain);
        return;
    case TOK_ASSIGN: diag_msg_at_token(MSG_INVALID_OPERATION); break;
    default: code_op(instruction(op)); break;
    }
    left->type = is_boolean_op(op) ? EXPR_BOOLEAN : EXPR_INTEGER;
}

// left op right for a left operand of the integer class.
static void integer_binary(ExprValue* left, int op, int32_t offset) {
    bool jumps = op == TOK_AND || op == TOK_OR;
    int32_t chain = 0;
    int32_t unconverted = left->type;
    if (jumps) {
        chain = code_jump(false, FIX_NEW_CHAIN, op == TOK_AND ? OP_JF : OP_JT);
    } else {
        expr_to_boolean(left);
        code_push();
    }
    lex_next_token();
    ExprPosition right_at = token_position();
    ExprValue right;
    parse_operand(&right, precedence(op));
    if (!expr_is_integer_class(right.type)) {
        expr_release_text(&right);
        right.is_constant = 0;
        type_mismatch_at(right_at);
    }
    if (left->is_constant && right.is_constant) {
        int32_t v = fold(op, left->value, right.value);
        if (jumps) fix_drop_last();     // the conditional jump goes with the rewound code
        code_constant_again(left->start, v);
        set_int_constant(left, v, is_boolean_op(op) ? EXPR_BOOLEAN : EXPR_INTEGER);
        return;
    }
    left->bool_pending = is_boolean_op(op);
    left->is_constant = 0;
    left->size = EXPR_INTEGER_SIZE;
    if (!jumps) expr_to_boolean(&right);
    emit_integer_op(left, op, right, offset, chain, unconverted);
}

// ---- Strings ----

// The right operand of a string "+" or comparison: one primary, of the string class; any
// other is a type mismatch at its start and is not folded with the left operand.
static void parse_string_right(ExprValue* left, ExprValue* right) {
    lex_next_token();
    ExprPosition right_at = token_position();
    parse_primary(right);
    if (!expr_is_string_class(right->type)) {
        expr_release_text(left);
        right->is_constant = 0;
        type_mismatch_at(right_at);
    }
}

// One "+" of a string chain; the chain's text is built in one 255-character temporary.
static void concatenate_one(ExprValue* left) {
    code_push();
    bool allocated = false;
    TempMarks before = temp_marks();
    if (!temp_state.now.temp_in_use) {
        temp_alloc(EXPR_STRING_MAX);
        code_op(OP_SWAP);
        code_store_str(EXPR_STRING_MAX, left->type);
        code_push();
        allocated = true;
    }
    ExprValue right;
    parse_string_right(left, &right);
    if (left->is_constant && right.is_constant) {
        // The right operand may have taken and given back a temporary (a folded str()),
        // overwriting the copy temp_release would restore: go back to the marks taken
        // before the chain's temporary, so that the chain owns none again.
        if (allocated) temp_release_to(before);
        ConstText l = constant_text(*left), r = constant_text(right);
        int32_t length = l.length + r.length;
        char* joined = copy_text(length, nullptr);
        if (l.length) std::memcpy(joined, l.bytes(), size_t(l.length));
        if (r.length) std::memcpy(joined + l.length, r.bytes(), size_t(r.length));
        expr_release_text(left);
        expr_release_text(&right);
        set_owned_string(left, length, joined);
        code_constant_again(left->start, length, joined);
        return;
    }
    expr_release_text(left);
    expr_release_text(&right);
    code_cat_str(right.type);
    left->type = EXPR_STRING;
    left->is_constant = 0;
    left->size = EXPR_STRING_MAX;
}

// Byte order of two texts, a text that is a prefix of the other ordering first.
static int compare_texts(const ConstText& a, const ConstText& b) {
    int32_t n = a.length < b.length ? a.length : b.length;
    int c = n > 0 ? std::memcmp(a.bytes(), b.bytes(), size_t(n)) : 0;
    if (c != 0) return c;
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

static bool comparison_holds(int op, int c) {
    switch (op) {
    case TOK_GT: return c > 0;
    case TOK_GE: return c >= 0;
    case TOK_LE: return c <= 0;
    case TOK_LT: return c < 0;
    case TOK_NE: return c != 0;
    default: return c == 0;   // TOK_EQEQ
    }
}

static bool is_comparison(int op) {
    return op == TOK_GT || op == TOK_GE || op == TOK_LE || op == TOK_LT || op == TOK_NE ||
           op == TOK_EQEQ;
}

static int32_t string_instruction(int op) {
    switch (op) {
    case TOK_GT: return OP_SGT;
    case TOK_GE: return OP_SGE;
    case TOK_LE: return OP_SLE;
    case TOK_LT: return OP_SLT;
    case TOK_NE: return OP_SNE;
    default: return OP_SEQ;
    }
}

// left op right for a left operand of the string class and a comparison operator.
static void compare_strings(ExprValue* left, int op) {
    code_push();
    ExprValue right;
    parse_string_right(left, &right);
    if (left->is_constant && right.is_constant) {
        bool holds = comparison_holds(op, compare_texts(constant_text(*left), constant_text(right)));
        expr_release_text(left);
        expr_release_text(&right);
        if (!is_comparison(op)) diag_type_mismatch_here();
        code_constant_again(left->start, holds);
        set_int_constant(left, holds, EXPR_BOOLEAN);
        return;
    }
    if (expr_is_character(left->type) && expr_is_character(right.type)) {
        if (is_comparison(op)) code_op(instruction(op));
    } else {
        expr_char_to_string(&right, true);
        expr_release_text(&right);
        if (expr_is_character(left->type)) {
            // The left character is under the right string on the stack.
            code_op(OP_SWAP);
            if (left->is_constant) {
                char c = char(left->value);
                code_str_literal(1, &c);
            } else {
                expr_store_char_in_temp();
            }
            code_op(OP_SWAP);
        }
        if (is_comparison(op)) code_op(string_instruction(op));
    }
    expr_release_text(left);
    expr_release_text(&right);
    if (!is_comparison(op)) diag_type_mismatch_here();
    left->type = EXPR_BOOLEAN;
    left->is_constant = 0;
    left->bool_pending = 1;
    left->size = EXPR_INTEGER_SIZE;
}

// ---- Membership ----

// One comparison of x (in the accumulator; the element follows) with an element; the
// element's class must be x's.
static void parse_element(ExprValue* v, bool strings) {
    ExprPosition at = token_position();
    bool saved_in_use = temp_set_in_use(false);
    parse_operand(v, precedence(TOK_IN));
    temp_set_in_use(saved_in_use);
    if ((v->type & EXPR_CLASS_MASK) != (strings ? EXPR_CLASS_STRING : EXPR_CLASS_INTEGER))
        type_mismatch_at(at);
    if (strings) expr_char_to_string(v, true);
    expr_release_text(v);
}

// lo ".." hi after x (pushed) and lo: lo <= x, and only then x <= hi. Two paths join at
// its end, so no look-back may reach into it.
static void range_test(int32_t slot, bool strings) {
    code_op(strings ? OP_SLT : OP_LT);   // x < lo
    code_op(OP_LNOT);
    int32_t skip = code_jump(false, FIX_NEW_CHAIN, OP_JF);
    lex_next_token();
    code_load_int_at(slot, false);
    code_push();
    ExprValue hi;
    parse_element(&hi, strings);
    code_op(OP_SWAP);
    code_op(strings ? OP_SLT : OP_LT);   // hi < x
    code_op(OP_LNOT);
    fix_resolve(fix_context_table(), code_state.code_pos, skip);
    code_forget_last();
}

// x in element {"," element}; element = value | lo ".." hi. x waits in a frame slot; the
// first element that matches leaves the list with 1 in the accumulator.
static void membership(ExprValue* left) {
    bool saved_in_use = temp_state.now.temp_in_use;
    bool strings = expr_is_string_class(left->type);
    expr_to_boolean(left);
    expr_char_to_string(left, true);   // a character is compared as a one-character string
    expr_release_text(left);
    TempCounter slot = temp_reserve_counter();
    code_store_int_at(slot.slot, false);
    int32_t exits = FIX_NEW_CHAIN;
    lex_next_token();
    for (;;) {
        ExprValue v;
        code_push();
        parse_element(&v, strings);
        if (cur_token.code == TOK_DOTDOT)
            range_test(slot.slot, strings);
        else
            code_op(strings ? OP_SEQ : OP_EQ);
        if (cur_token.code != TOK_COMMA) break;
        exits = code_jump(true, exits, OP_JT);
        lex_next_token();
        code_load_int_at(slot.slot, false);
    }
    if (exits != FIX_NEW_CHAIN) fix_resolve(fix_context_table(), code_state.code_pos, exits);
    temp_restore_base(slot.old_base);
    temp_set_in_use(saved_in_use);
    left->type = EXPR_BOOLEAN;
    left->is_constant = 0;
    left->bool_pending = 0;
    left->size = EXPR_INTEGER_SIZE;
}

// ---- The binary step ----

// binary = operand operator operand, the left operand in `left`.
static void binary_step(ExprValue* left) {
    expr_state.condition = true;
    int op = cur_token.code;
    if (op == TOK_IN) return membership(left);
    int32_t offset = code_state.code_pos;
    ExprPosition at = token_position();
    if (expr_is_integer_class(left->type)) return integer_binary(left, op, offset);
    if (!expr_is_string_class(left->type)) type_mismatch_at(at);
    if (op == TOK_PLUS) {
        while (cur_token.code == TOK_PLUS) concatenate_one(left);
        left->type = EXPR_STRING;
        return;
    }
    compare_strings(left, op);
}

// ---- Primaries ----

// "(" expression ")"
static void parenthesized(ExprValue* e) {
    lex_next_token();
    expr_parse(e);
    expect_rparen();
}

static void number_literal(ExprValue* e) {
    int32_t v = cur_token.value;
    code_int_literal(v);
    set_int_constant(e, v, number_type(v));
    lex_next_token();
}

// Inside a body of code a one-character text is a character constant.
void expr_text_constant(ExprValue* e, int32_t length, const char* text) {
    if (code_is_code_context() && length == 1) {
        int32_t c = static_cast<unsigned char>(text[0]);
        code_int_literal(c);
        e->type = EXPR_CHARACTER;
        e->is_constant = 1;
        e->value = c;
        e->size = 1;
        return;
    }
    char* copy = copy_text(length, text);
    set_owned_string(e, length, copy);
    code_str_literal(length, copy);
}

static void string_literal(ExprValue* e) {
    expr_text_constant(e, cur_token.length, cur_token.text);
    lex_next_token();
}

// A key written in angle brackets: its 16-bit code, a constant (KEY_NONE when it is no
// key). Codes of grey keys, 0x8000 and above, fold with the value the load gives them.
static void key_constant(ExprValue* e) {
    bool failed = false;
    int32_t code = expr_hooks.key_literal(&failed) & KEY_NONE;
    lex_next_token();
    code_int_literal(code);
    set_int_constant(e, code, EXPR_INTEGER);
}

// defined "(" name ")": only while a "#if" condition is read.
static void defined_test(ExprValue* e) {
    lex_next_token();
    expect_lparen();
    int32_t found = 0;
    // By its text: an editor-constant word arrives as a number token, and the predefined
    // _UI_MACRO_ is reached only by the existence tests.
    bool name = cur_token.code == TOK_IDENT || cur_token.code == TOK_NUMBER;
    if (name && sym_find(cur_token.text)) found = 1;
    if (cur_token.code != TOK_RPAREN && cur_token.code != TOK_EOF) lex_next_token();
    expect_rparen();
    code_int_literal(found);
    set_int_constant(e, found, EXPR_INTEGER);
}

// primary = unary | identifier | "(" expression ")" | key | number | string | intrinsic
//         | defined
static void parse_primary(ExprValue* e) {
    start_operand(e);
    int token = cur_token.code;
    if (token >= 0 && token < TOK_OPERATOR_COUNT && (operator_word(token) & OPR_UNARY))
        return unary_step(e);
    switch (token) {
    case TOK_IDENT: return identifier_step(e);
    case TOK_LPAREN: return parenthesized(e);
    case TOK_NUMBER: return number_literal(e);
    case TOK_STRLIT: return string_literal(e);
    case TOK_DEFINED: return defined_test(e);
    case TOK_LT:
    case TOK_LE:
    case TOK_KEY: return key_constant(e);
    default: break;
    }
    if (expr_is_intrinsic(token)) {
        expr_intrinsic(e);
        return;
    }
    diag_msg_at_token(MSG_UNKNOWN_OPERAND, cur_token.text);
    e->is_constant = 0;
}

// ---- Entry points ----

int32_t expr_parse(ExprValue* e) {
    bool saved_in_use = temp_set_in_use(false);
    e->bool_pending = 0;
    expr_state.condition = true;
    parse_primary(e);
    while (is_binary(cur_token.code)) binary_step(e);
    temp_set_in_use(saved_in_use);
    return e->type;
}

int32_t expr_numeric(ExprValue* e) {
    ExprPosition at = token_position();
    expr_parse(e);
    if (!expr_is_integer_class(e->type))
        diag_msg_at(MSG_NUMERIC_EXPRESSION_EXPECTED, at.column, at.line, at.file);
    return e->type;
}

int32_t expr_numeric_value() {
    ExprValue e;
    int32_t type = expr_numeric(&e);
    expr_release_text(&e);
    return type;
}

int32_t expr_constant() {
    ExprPosition at = token_position();
    int32_t start = code_state.code_pos;
    ExprValue e;
    expr_numeric(&e);
    int32_t value = e.is_constant && expr_is_integer_class(e.type) ? e.value : 0;
    if (!e.is_constant)
        diag_msg_at(MSG_CONSTANT_EXPRESSION_EXPECTED, at.column, at.line, at.file);
    expr_release_text(&e);
    code_rewind(start);
    return value;
}

int32_t expr_string_or_numeric(ExprValue* e) {
    ExprPosition at = token_position();
    expr_parse(e);
    expr_char_to_string(e, true);
    if (!expr_is_integer_class(e->type) && !expr_is_string_class(e->type))
        diag_msg_at(MSG_STRING_OR_NUMERIC_EXPECTED, at.column, at.line, at.file);
    return e->type;
}

int32_t expr_parenthesized(ExprValue* e, ExprPosition* first) {
    expect_lparen();
    *first = token_position();
    expr_parse(e);
    expect_rparen();
    return e->type;
}

int32_t expr_discard() {
    ExprValue e;
    int32_t type = expr_parse(&e);
    expr_release_text(&e);
    return type;
}
