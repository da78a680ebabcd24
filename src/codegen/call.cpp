// Calls and argument lists: user procedures and menus (forward references through the
// absolute fixup table, string results through a result buffer), built-in commands once
// the command table chose the entry, repeat counts, formatted text, and the call form of
// menus and command maps. Every argument list is compiled by one descriptor-driven loop.
#include "codegen/call.h"

#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/opcodes.h"
#include "tables/params.h"

CallState call_state;
CallHooks call_hooks;

void call_init() { call_state = CallState{}; }

// The editor takes a definition's code offset passed by LDLITINT as a signed 16-bit
// pointer: offsets from 32768 on may not reach their target.
static constexpr int32_t OFFSET_SIGNED_MIN = -32768;
static constexpr int32_t OFFSET_SIGNED_MAX = 32767;

static constexpr int32_t CMD_FORMAT = 0;       // Format: the text is the result, no command
static constexpr int32_t CMD_WRITE = 274;
static constexpr int32_t CMD_WRITELINE = 275;

static constexpr int32_t STRING_CAPACITY = 255;

// ---- Values ----

// A value of another class is a type mismatch at the token after it.
int32_t compile_string_value(ExprValue* e) {
    int32_t type = expr_parse(e);
    if (expr_is_character(type)) {
        expr_char_to_string(e, true);
        return e->type;
    }
    if (type != EXPR_NONE && !expr_is_string_class(type)) {
        diag_type_mismatch_here();
        return EXPR_NONE;
    }
    return type;
}

// A character argument; a string gives its first character.
static void compile_char_value() {
    ExprValue e = {};
    int32_t type = expr_parse(&e);
    if (type == EXPR_NONE || expr_is_character(type)) return;
    if (!expr_is_string_class(type)) {
        diag_type_mismatch_here();
        return;
    }
    if (e.is_constant) {
        int32_t first = e.size > 0 ? static_cast<unsigned char>(e.text[0]) : 0;
        expr_release_text(&e);
        code_constant_again(e.start, first);
        return;
    }
    code_op(OP_INC);   // skip the 16-bit length: the first character
    code_op(OP_INC);
    code_op(OP_LDCHR);
}

// The 16-bit operand of a code offset that may not be compiled yet: known offsets are
// written as they are; otherwise the operand joins the symbol's chain of references.
static void emit_code_ref(Symbol* s) {
    if (s->flags & SYM_INITIALIZED) {
        code_uword(s->address);
        return;
    }
    s->address = fix_absolute(s->address, code_state.code_pos);
    code_uword(s->address);
}

// ---- User procedures and menus ----

int32_t compile_user_call(Symbol* s) {
    char name[TOKEN_TEXT_MAX + 1];   // for the report below, which comes after the name
    size_t length = strnlen(cur_token.text, TOKEN_TEXT_MAX);
    std::memcpy(name, cur_token.text, length);
    name[length] = '\0';
    lex_next_token();
    expect_lparen();
    bool string_result = s->kind == KIND_PROC && s->type == TYPE_STRING;
    if (string_result) {
        temp_alloc(CALL_RESULT_CAPACITY);   // the result buffer, below the arguments
        code_push();
    }
    int32_t result = s->type;
    if (s->kind == KIND_PROC) {
        if (s->flags & SYM_EXTERNAL) {
            code_op(OP_PREPBIN);
            compile_args("", 0, s->params);
            code_op(OP_CALLBIN);
            code_uword(s->address);
        } else {
            compile_args("", 0, s->params);
            code_op(OP_CALL);
            emit_code_ref(s);
        }
    } else if (s->kind == KIND_MENU) {
        if (cur_token.code == TOK_RPAREN) {
            code_op(OP_MENUCALL);
        } else {
            ExprValue arg = {};
            compile_string_value(&arg);
            expr_release_text(&arg);
            code_op(OP_MENUCALLARG);
        }
        emit_code_ref(s);
    } else {
        diag_msg_at_token(MSG_PROC_OR_MENU_NOT_FOUND, name);
        result = TYPE_NONE;
    }
    expect_rparen();
    if (string_result) {
        code_op(OP_STSTR);
        code_byte(CALL_RESULT_CAPACITY);
    }
    return result;
}

// ---- Argument lists ----

// One argument as it was compiled, for the passing step.
struct ArgResult {
    Symbol* variable;       // the variable passed by reference, for its capacity
    int32_t mode;           // the passing mode (a menu-or-integer may change it)
    bool omitted;           // a trailing argument left out: its default was loaded
    bool offset_reported;   // an LDLITINT offset drew the pointer warning
};

// The default of an omitted trailing argument, by its type word.
static void load_default(int32_t type, const char* name) {
    if (type & 0x40) code_int_literal(-1);
    else if (type & 0x10) code_int_literal(compare_no_case(name, "substr") == 0 ? 255 : 0);
    else if ((type & 0x20) && (type & TYPE_BY_REFERENCE)) code_int_literal(0);
    else code_str_literal(0, "");
}

// "\n(file:line:column) LDLITINT name may not work with offset: n\n": the editor takes
// these pointers as signed 16-bit values.
static bool check_pointer_offset(int32_t offset, const char* descriptor) {
    if (offset >= OFFSET_SIGNED_MIN && offset <= OFFSET_SIGNED_MAX) return false;
    static constexpr const char* WARNED[] = {"menu integer ptr", "cmdmap ptr", "keydef ptr",
                                             "helpdef ptr"};
    bool warned = false;
    for (const char* w : WARNED)
        if (std::strcmp(w, descriptor) == 0) warned = true;
    if (!warned) return false;
    const char* file = file_source_name(cur_token.file);
    diag_report_internal(format_message(msg_text(MSG_LDLITINT_OFFSET_WARNING), file,
                                        cur_token.line, cur_token.column, descriptor, offset));
    return true;
}

// A code offset argument: a procedure, menu, key definition, command map, data or help
// definition, named by the current token. A definition passed in as a parameter is in
// its frame slot. Returns whether the offset drew the pointer warning.
static bool compile_code_offset(const char* what, int32_t kind, const char* descriptor) {
    Symbol* s = sym_expect_typed(what, kind);
    bool reported = false;
    if (s && s->kind == kind) {
        if (s->type & TYPE_FRAME_PARAM) {
            code_load_int(*s);
        } else {
            code_op(OP_LDLITINT);
            s->address = fix_absolute(s->address, code_state.code_pos);
            reported = check_pointer_offset(s->address, descriptor);
            code_word(s->address);
        }
    } else {
        code_int_literal(0);
    }
    if (cur_token.code == TOK_IDENT) lex_next_token();
    return reported;
}

// The address of a variable passed by reference. The callee may fill it, so it counts as
// assigned: a string as much as an integer, or a string that only Ask, Read or a user's
// var string parameter gives a value would be "declared but not defined".
static void load_reference(Symbol* v) {
    int32_t type_class = v->type & TYPE_CLASS_MASK;
    if (type_class == TYPE_CLASS_INTEGER || type_class == TYPE_CLASS_STRING)
        v->flags |= SYM_INITIALIZED | SYM_DEFINED;
    if (v->type & TYPE_FRAME_PARAM) code_load_int(*v);   // the slot holds the address
    else code_load_addr(*v);
}

// Any variable that is not a constant, by reference.
static Symbol* compile_any_variable() {
    Symbol* v = cur_token.code == TOK_IDENT ? sym_find_current(true) : nullptr;
    if (!v || v->kind != KIND_VARIABLE || (v->flags & SYM_CONSTANT)) {
        diag_expected("variable");
        return nullptr;
    }
    lex_next_token();
    load_reference(v);
    return v;
}

static Symbol* compile_typed_variable(Symbol* v) {
    if (v) load_reference(v);
    return v;
}

// A register record variable: its address.
static void compile_register() {
    Symbol* v = cur_token.code == TOK_IDENT ? sym_find(cur_token.text) : nullptr;
    if (!v || v->kind != KIND_VARIABLE || v->type != TYPE_REGISTER) {
        diag_msg_at_token(MSG_TYPE_EXPECTED, "Register");
        return;
    }
    lex_next_token();
    code_load_addr(*v);
}

// The value step of one argument, by the parameter's type word.
static void compile_arg_value(int32_t type, ArgResult& arg) {
    ExprValue e = {};
    switch (type) {
    case PARAM_INTEGER: expr_numeric(&e); break;
    case PARAM_CHARACTER: compile_char_value(); break;
    case PARAM_STRING:
    case PARAM_STRING_PARAM:
        compile_string_value(&e);
        expr_release_text(&e);
        break;
    case PARAM_PROC: arg.offset_reported = compile_code_offset("Proc", KIND_PROC, "proc"); break;
    case PARAM_REGISTER: compile_register(); break;
    case PARAM_ANY_VARIABLE: arg.variable = compile_any_variable(); break;
    case PARAM_VAR_INTEGER: arg.variable = compile_typed_variable(sym_expect_integer_variable()); break;
    case PARAM_VAR_STRING: arg.variable = compile_typed_variable(sym_expect_string_variable()); break;
    case PARAM_KEYDEF:
    case TYPE_PARAM_KEYDEF:
        arg.offset_reported = compile_code_offset("KeyDef", KIND_KEYDEF, "keydef ptr");
        break;
    case PARAM_CMDMAP:
    case TYPE_PARAM_CMDMAP:
        arg.offset_reported = compile_code_offset("CmdMap", KIND_CMDMAP, "cmdmap ptr");
        break;
    case PARAM_MENU: arg.offset_reported = compile_code_offset("Menu", KIND_MENU, "menu"); break;
    case PARAM_MENU_OR_INTEGER: {
        Symbol* s = cur_token.code == TOK_IDENT ? sym_find(cur_token.text) : nullptr;
        if (s && s->kind == KIND_MENU) {
            arg.offset_reported = compile_code_offset("Menu", KIND_MENU, "menu integer ptr");
            break;
        }
        Symbol* v = sym_expect_integer_variable();
        if (v) code_load_int(*v);
        if ((arg.mode & ~PASS_MAY_BE_EMPTY) == PASS_WORD) arg.mode = (arg.mode & PASS_MAY_BE_EMPTY) | PASS_LONG;
        break;
    }
    case PARAM_DATADEF:
    case TYPE_PARAM_DATADEF:
        arg.offset_reported = compile_code_offset("Data", KIND_DATADEF, "datadef ptr");
        break;
    case PARAM_HELPDEF:
    case TYPE_PARAM_HELPDEF:
        arg.offset_reported = compile_code_offset("Help", KIND_HELPDEF, "helpdef ptr");
        break;
    default: diag_syntax_error(); break;
    }
}

// The capacity that follows a string passed by reference.
static void load_capacity(const Symbol* v) {
    if (v && (v->type & TYPE_BY_REFERENCE)) code_load_cap(*v);
    else if (v && v->type == TYPE_STRING) code_int_literal(v->size);
    else diag_syntax_error();
}

// A fresh temporary whose LDLOCADDR becomes the passing instruction op, with a byte after.
static void pass_through_temporary(int32_t op, int32_t capacity, int32_t trailer) {
    int32_t at = code_state.code_pos;
    temp_alloc(capacity);
    code_patch_byte(at, op);
    code_byte(trailer);
}

// The passing step: what hands the value in the accumulator to the callee.
static void pass_argument(const ArgResult& arg) {
    if (arg.mode & PASS_OUTPUT) {
        int32_t capacity = arg.mode & 0xFFFF & ~PASS_OUTPUT;
        pass_through_temporary(OP_PUSHOUTSTR, capacity, capacity);
        return;
    }
    switch (arg.mode & ~PASS_MAY_BE_EMPTY) {
    case PASS_ACCUMULATOR: break;
    case PASS_BYTE: code_op(OP_PUSHBYTE); break;
    case PASS_WORD:
        code_op(OP_PUSHINT);
        if (arg.offset_reported) diag_report_internal(msg_text(MSG_FOLLOWED_BY_PUSHINT));
        break;
    case PASS_LONG: code_op(OP_PUSHLONG); break;
    case PASS_STRVAL: code_op(OP_PUSHSTR); break;
    case PASS_CSTRVAL: pass_through_temporary(OP_PUSHCSTR, STRING_CAPACITY, STRING_CAPACITY); break;
    case PASS_PUSH:
    case PASS_PUSH_STRING:
    case PASS_PUSH_VAR:
    case PASS_PUSH_STRING_PARAM: code_push(); break;
    case PASS_STRPTR:
        code_op(OP_INC);   // past the 16-bit length: the first character
        code_op(OP_INC);
        code_op(OP_PUSHLONG);
        break;
    case PASS_STRREF:
        code_op(OP_PUSHLONG);
        if (!arg.omitted) load_capacity(arg.variable);
        code_op(OP_PUSHINT);
        break;
    case PASS_STRREF_PUSH:
        code_push();
        if (!arg.omitted) load_capacity(arg.variable);
        code_push();
        break;
    default: diag_syntax_error(); break;
    }
}

void compile_args(const char* name, int32_t optional, const int32_t* list) {
    if (!list) return;
    bool saved_in_args = call_state.in_args;
    call_state.in_args = true;
    int32_t count = list[0];
    for (int32_t i = 0; i < count; i++) {
        int32_t type = list[2 + 2 * i];
        ArgResult arg = {nullptr, list[3 + 2 * i], false, false};
        int32_t remaining = count - i;
        bool last = remaining == 1;
        if (remaining <= optional && cur_token.code == TOK_RPAREN) {
            load_default(type, name);
            arg.omitted = true;
        } else {
            if (i > 0) expect_comma();
            bool empty = cur_token.code == TOK_COMMA || (last && cur_token.code == TOK_RPAREN);
            if ((arg.mode & PASS_MAY_BE_EMPTY) && empty) code_int_literal(-1);
            else compile_arg_value(type, arg);
        }
        pass_argument(arg);
    }
    call_state.in_args = saved_in_args;
}

// ---- Built-in commands ----

// Name([count]) of a command without parameter list: bare, or repeated count times by
// LOOPCMD, or for a small constant count the command written out that many times.
static void compile_repeatable(const BuiltinEntry& e) {
    if (cur_token.code == TOK_RPAREN) {
        code_command(e.number);
        return;
    }
    if (!builtin_repeatable(e)) return;   // the ")" check reports the argument
    int32_t start = code_state.code_pos;
    ExprValue count = {};
    expr_numeric(&count);
    int32_t skip_at = -1;   // displacement byte of the JFS over a loop run zero times
    if (!count.is_constant) {
        code_op(OP_JFS);
        skip_at = code_state.code_pos;
        code_byte(0);
    }
    code_push();
    int32_t command_at = code_state.code_pos;
    code_command(e.number);
    int32_t length = code_state.code_pos - command_at;
    code_op(OP_LOOPCMD);
    code_byte(-length - 1);   // back to the command, from the displacement byte
    if (skip_at >= 0) code_patch_byte(skip_at, code_state.code_pos - skip_at);
    if (count.is_constant && count.value >= 0 && count.value <= CALL_REPEAT_MAX &&
        count.value * length < code_state.code_pos - start) {
        code_rewind(start);
        for (int32_t i = 0; i < count.value; i++) code_command(e.number);
    }
}

void compile_builtin_call(const BuiltinEntry& e) {
    bool string_result = e.result_type == TYPE_STRING;
    if (string_result) {
        temp_alloc(e.capacity);   // the result buffer, below the arguments
        code_push();
    }
    if (e.params) {
        compile_args(e.name, e.optional, e.params);
        code_command(e.number);
    } else {
        compile_repeatable(e);
    }
    if (string_result && e.number >= CALL_STRING_DATA) {
        code_op(OP_STSTR);
        code_byte(e.capacity);
    }
}

// QueryInt(n), QueryStr(n), SetInt(n, value), SetStr(n, value), ToggleInt(n).
static int32_t compile_numbered_access(const BuiltinEntry& e) {
    BuiltinNumberedOp op = builtin_numbered_op(e);
    expr_numeric_value();
    code_op(OP_PUSHLONG);
    if (op.value_type == TYPE_INTEGER) {
        expect_comma();
        expr_numeric_value();
    } else if (op.value_type == TYPE_STRING) {
        expect_comma();
        ExprValue value = {};
        compile_string_value(&value);
        expr_release_text(&value);
    }
    code_command(op.operation);
    return op.result_type;
}

// A command's call, routed by the class of the entry its arguments choose.
int32_t compile_builtin(int index) {
    bool saved_in_use = temp_set_in_use(false);
    const BuiltinEntry* e = &builtin_entry(index);
    if (e->hint) diag_msg_at_token(MSG_NOT_SUPPORTED_IN_WIN32, cur_token.text, e->hint);
    lex_next_token();
    expect_lparen();
    e = &builtin_entry(builtin_call_entry(index, cur_token.code != TOK_RPAREN));
    int32_t result = e->result_type;
    switch (builtin_call_route(*e)) {
    case ROUTE_COMMAND: compile_builtin_call(*e); break;
    case ROUTE_CONFIG_NAME: result = call_hooks.config_access(builtin_config_kind(*e)); break;
    case ROUTE_CONFIG_NUMBER: result = compile_numbered_access(*e); break;
    case ROUTE_FORMAT: compile_format_call(e->number); break;
    case ROUTE_INVALID: diag_syntax_error(); break;
    }
    expect_rparen();
    temp_set_in_use(saved_in_use);
    return result;
}

// ---- Formatted text ----

// A string item with ":" parts: width [":" text].
static void format_string_parts() {
    code_op(OP_PUSHSTR);
    expr_numeric_value();
    if (cur_token.code == TOK_COLON) {
        lex_next_token();
        code_push();
        ExprValue text = {};
        compile_string_value(&text);
        expr_release_text(&text);
        code_command(XOP_FMTSTRARG);
        code_op(OP_POP);
    }
    code_command(XOP_FMTSTR);
}

// A number item: [":" width [":" text [":" number]]].
static void format_number_parts() {
    code_op(OP_PUSHLONG);
    if (cur_token.code != TOK_COLON) {
        code_op(OP_LDZERO);
        code_command(XOP_FMTINT);
        return;
    }
    lex_next_token();
    expr_numeric_value();
    if (cur_token.code == TOK_COLON) {
        lex_next_token();
        code_push();
        ExprValue text = {};
        compile_string_value(&text);
        expr_release_text(&text);
        if (cur_token.code == TOK_COLON) {
            lex_next_token();
            code_push();
            expr_numeric_value();
            code_command(XOP_FMTINTARG);
            code_op(OP_POP);
        }
        code_command(XOP_FMTSTRARG);
        code_op(OP_POP);
    }
    code_command(XOP_FMTINT);
}

// One item: ";" (a blank) or a string or number with its format parts. Returns whether
// the list goes on after it.
static bool format_item() {
    if (cur_token.code == TOK_SEMICOLON) {
        code_str_literal(1, " ");
        lex_next_token();
        return true;   // a ";" is always followed by another item
    }
    ExprValue e = {};
    int32_t type = expr_string_or_numeric(&e);
    expr_release_text(&e);
    if (expr_is_integer_class(type)) format_number_parts();
    else if (expr_is_string_class(type) && cur_token.code == TOK_COLON) {
        lex_next_token();
        format_string_parts();
    }
    if (cur_token.code == TOK_COMMA) {
        lex_next_token();
        return true;
    }
    return cur_token.code == TOK_SEMICOLON;
}

// item {("," | ";") item}: the items are joined in one temporary.
static void compile_format_list() {
    bool more = format_item();
    if (!more) return;
    code_push();
    temp_alloc(STRING_CAPACITY);
    code_op(OP_SWAP);
    code_op(OP_STSTR);
    code_byte(STRING_CAPACITY);
    while (more) {
        code_push();
        more = format_item();
        code_op(OP_CATSTR);
        code_byte(STRING_CAPACITY);
    }
}

void compile_format_call(int32_t code) {
    if (code == CMD_WRITELINE && cur_token.code == TOK_RPAREN) {
        code_command(CMD_WRITELINE);
        return;
    }
    compile_format_list();
    if (code == CMD_WRITELINE) code_command(CMD_WRITE);
    if (code != CMD_FORMAT) code_command(code);
}

// ---- Menus and command maps ----

int32_t compile_command_call() {
    Symbol* s = sym_find_in(&sym_state.global, cur_token.text);
    if (s) return compile_user_call(s);
    int index = builtin_lookup(BUILTIN_COMMANDS, cur_token.text, file_state.internal_mode);
    if (index != BUILTIN_NOT_FOUND) return compile_builtin(index);
    diag_undefined_symbol_here();
    return TYPE_NONE;
}
