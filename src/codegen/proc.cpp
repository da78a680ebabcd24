// Procedures: the header with its parameter list and descriptor list, the frame, the
// prologue and epilogue shared by every body of code, and `return` and `halt`. The
// declarations module calls compile_proc; key, menu and command-map bodies use
// body_start, body_end and patch_enter.
#include "codegen/proc.h"

#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/mem.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "symbols/sym.h"
#include "tables/opcodes.h"
#include "tables/params.h"

ProcState proc_state;

void proc_init() {
    for (int32_t i = 0; i < proc_state.list_count; i++) {
        int32_t* list = proc_state.lists[i];
        mem_release(long(2 + 2 * list[0]) * long(sizeof(int32_t)), list);
    }
    mem_release(long(proc_state.list_capacity) * long(sizeof(int32_t*)), proc_state.lists);
    mem_release(long(proc_state.header_capacity) * long(sizeof(ProcParam)), proc_state.header);
    proc_state = ProcState{};
}

bool proc_body_begun() { return proc_state.body_token != PROC_NO_BODY; }

// ---- Parameter lists ----

// How a parameter declaration is passed, in an ordinary procedure and in a binary or dll
// block, and what its symbol becomes.
struct ParamForm {
    int32_t type;
    int32_t kind;
    int32_t mode;
    int32_t binary_mode;
};

static constexpr ParamForm FORM_INTEGER = {PARAM_INTEGER, KIND_VARIABLE, PASS_PUSH, PASS_LONG};
static constexpr ParamForm FORM_STRING = {PARAM_STRING_PARAM, KIND_VARIABLE, PASS_PUSH_STRING_PARAM,
                                          PASS_LONG};
static constexpr ParamForm FORM_VAR_INTEGER = {PARAM_VAR_INTEGER, KIND_VARIABLE, PASS_PUSH_VAR,
                                              PASS_LONG};
static constexpr ParamForm FORM_VAR_STRING = {PARAM_VAR_STRING, KIND_VARIABLE, PASS_STRREF_PUSH,
                                              PASS_STRREF};
static constexpr ParamForm FORM_KEYDEF = {TYPE_PARAM_KEYDEF, KIND_KEYDEF, PASS_PUSH, PASS_PUSH};
static constexpr ParamForm FORM_CMDMAP = {TYPE_PARAM_CMDMAP, KIND_CMDMAP, PASS_PUSH, PASS_PUSH};
static constexpr ParamForm FORM_DATADEF = {TYPE_PARAM_DATADEF, KIND_DATADEF, PASS_PUSH, PASS_PUSH};
static constexpr ParamForm FORM_HELPDEF = {TYPE_PARAM_HELPDEF, KIND_HELPDEF, PASS_PUSH, PASS_PUSH};

// The modifiers written after a parameter's name and ":": the passing mode they choose
// (mostly for the routines of binary and dll blocks).
struct Modifier {
    const char* word;
    int32_t mode;
};
static constexpr Modifier MODIFIERS[] = {
    {"byte", PASS_BYTE},     {"word", PASS_WORD},     {"long", PASS_LONG},
    {"strval", PASS_STRVAL}, {"strptr", PASS_STRPTR}, {"strref", PASS_STRREF},
    {"strptrref", PASS_STRPTRREF}, {"cstrval", PASS_CSTRVAL},
};
static constexpr int32_t MODIFIER_UNKNOWN_MODE = PASS_BYTE;

// The type keyword(s) of a parameter; reads them.
static ParamForm read_param_type() {
    ParamForm form = FORM_INTEGER;
    bool known = true;
    bool internal = file_state.internal_mode;
    switch (cur_token.code) {
    case TOK_INTEGER: form = FORM_INTEGER; break;
    case TOK_STRING: form = FORM_STRING; break;
    case TOK_VAR:
        lex_next_token();
        if (cur_token.code == TOK_INTEGER) form = FORM_VAR_INTEGER;
        else if (cur_token.code == TOK_STRING) form = FORM_VAR_STRING;
        else known = false;
        break;
    case TOK_KEYDEF: form = FORM_KEYDEF; known = internal; break;
    case TOK_CMDMAP: form = FORM_CMDMAP; known = internal; break;
    case TOK_DATADEF: form = FORM_DATADEF; known = internal; break;
    case TOK_HELPDEF: form = FORM_HELPDEF; known = internal; break;
    default: known = false; break;
    }
    if (!known) {
        diag_msg_at_token(MSG_INVALID_PARAMETER_TYPE);
        form = FORM_INTEGER;   // only reached when fatal messages do not end the run
    }
    lex_next_token();
    return form;
}

// ":" modifier after a parameter's name: the mode that replaces the declared one.
static int32_t read_modifier(int32_t mode) {
    if (cur_token.code != TOK_COLON) return mode;
    lex_next_token();
    int32_t chosen = MODIFIER_UNKNOWN_MODE;
    bool found = false;
    for (const Modifier& m : MODIFIERS) {
        if (compare_no_case(cur_token.text, m.word) == 0) {
            chosen = m.mode;
            found = true;
        }
    }
    if (!found) {
        diag_undefined_symbol_here();
    } else if (chosen == PASS_STRREF || chosen == PASS_STRPTRREF) {
        diag_msg_at_token(MSG_INCOMPATIBLE_MODIFIER, cur_token.text);
        chosen = PASS_STRPTR;
    }
    lex_next_token();
    return chosen;
}

// Appends a parameter of the header being read.
static void header_add(ProcParam param) {
    if (proc_state.header_count == proc_state.header_capacity) {
        int32_t grown = proc_state.header_capacity ? 2 * proc_state.header_capacity : 8;
        proc_state.header = static_cast<ProcParam*>(
            mem_resize(long(grown) * long(sizeof(ProcParam)),
                       long(proc_state.header_capacity) * long(sizeof(ProcParam)), proc_state.header));
        proc_state.header_capacity = grown;
    }
    proc_state.header[proc_state.header_count++] = param;
}

// type [var] name [":" modifier]
static ProcParam read_param() {
    ParamForm form = read_param_type();
    Symbol* sym = sym_declare(false);
    sym->kind = form.kind;
    sym->flags = SYM_INITIALIZED | SYM_DEFINED | (decl_state.binary_mode ? SYM_REFERENCED : 0);
    expect_identifier("variable");
    int32_t mode = decl_state.binary_mode ? form.binary_mode : form.mode;
    mode = read_modifier(mode);
    return {sym, form.type, mode};
}

// A descriptor list {n, 0}, {type, mode}...; kept until proc_init.
static int32_t* new_list(int32_t count) {
    int32_t* list = static_cast<int32_t*>(mem_allocate(long(2 + 2 * count) * long(sizeof(int32_t))));
    list[0] = count;
    list[1] = 0;
    if (proc_state.list_count == proc_state.list_capacity) {
        int32_t grown = proc_state.list_capacity ? 2 * proc_state.list_capacity : 16;
        proc_state.lists = static_cast<int32_t**>(
            mem_resize(long(grown) * long(sizeof(int32_t*)),
                       long(proc_state.list_capacity) * long(sizeof(int32_t*)), proc_state.lists));
        proc_state.list_capacity = grown;
    }
    proc_state.lists[proc_state.list_count++] = list;
    return list;
}

// The caller pushes the arguments first to last, so the last parameter lies nearest the
// linkage at +12; a var string takes two slots, its capacity below its address.
static int32_t place_params(Symbol* proc) {
    int32_t count = proc_state.header_count;
    int32_t next = PROC_PARAM_BASE;
    int32_t* list = count ? new_list(count) : nullptr;
    for (int32_t i = count - 1; i >= 0; i--) {
        const ProcParam& p = proc_state.header[i];
        list[2 + 2 * i] = p.type;
        list[3 + 2 * i] = p.mode;
        p.sym->address = next;
        next += PROC_SLOT_BYTES;
        p.sym->type = p.type;
        if (p.type == PARAM_VAR_STRING) {
            p.sym->address = next;
            next += PROC_SLOT_BYTES;
        }
    }
    proc->params = list;
    proc->size = next - PROC_PARAM_BASE;
    return proc->size;
}

// "(" [param {"," param}] ")"
int32_t compile_params(Symbol* proc) {
    proc_state.header_count = 0;
    expect_lparen();
    while (cur_token.code != TOK_RPAREN) {
        header_add(read_param());
        if (cur_token.code != TOK_COMMA) break;
        lex_next_token();
        if (cur_token.code == TOK_RPAREN) diag_syntax_error();
    }
    expect_rparen();
    return place_params(proc);
}

static int32_t list_count(const int32_t* list) { return list ? list[0] : 0; }

static bool same_lists(const int32_t* a, const int32_t* b) {
    int32_t n = list_count(a);
    if (n != list_count(b)) return false;
    for (int32_t i = 2; i < 2 + 2 * n; i++)
        if (a[i] != b[i]) return false;
    return true;
}

// ---- Prologue and epilogue ----

void body_start(int32_t param_bytes) {
    proc_state.body_token = cur_token.code;
    proc_state.body_start = code_state.code_pos;
    proc_state.body_length = 0;
    proc_state.param_bytes = param_bytes;
    declare_start_locals();
    code_forget_last();
    fix_start_body();
    temp_body_start();
    if (param_bytes != 0) {
        code_op(OP_ENTERARGS);
        code_word(param_bytes);
    }
    code_op(OP_ENTER);
    code_word(0);
}

// The `end` of a procedure and, optionally, its name repeated on the same line.
static void expect_end(const char* name, int32_t result_type) {
    int32_t line = cur_token.line, column = cur_token.column, file = cur_token.file;
    expect_keyword(TOK_END);
    if (cur_token.code == TOK_IDENT && cur_token.line == line && cur_token.file == file) {
        if (compare_no_case(cur_token.text, name) != 0)
            diag_msg_at_token(MSG_IDENTIFIER_EXPECTED, name);
        lex_next_token();
    }
    if (result_type == TYPE_NONE) return;
    // The end is reachable when the body does not end in RET or a jump lands there.
    if (code_last_emitted() != OP_RET || fix_targets(code_state.code_pos)) {
        diag_msg_at(MSG_RETURN_VALUE_EXPECTED, column, line, file);
        if (result_type == TYPE_STRING) code_str_literal(0, "");
    }
}

void body_end(int32_t result_type, const char* name) {
    if (code_state.context == CTX_PROC) expect_end(name, result_type);
    if (code_last_emitted() == OP_RET)
        fix_shift(FIX_JUMPS, -1, code_state.code_pos - 1);   // jumps to the end reach that RET
    else
        code_op(OP_RET);
    sym_end_scope(false);
    fix_resolve_body(proc_state.body_start);
    patch_enter(proc_state.param_bytes != 0 ? PROC_ENTERARGS_LENGTH : 0);
    proc_state.body_length = code_state.code_pos - proc_state.body_start;
}

void patch_enter(int32_t prefix_length) {
    int32_t enter_at = proc_state.body_start + prefix_length;
    int32_t frame = decl_state.local_size + temp_state.now.temp_max;
    proc_state.frame_size = frame;
    if (frame != 0) {
        code_patch_word(enter_at + 1, frame);
        return;
    }
    // Nothing to reserve: the ENTER goes, and the absolute references after it follow the
    // code down. The body's jumps are relative and already patched.
    code_remove_bytes(enter_at, PROC_ENTER_LENGTH);
    fix_shift(FIX_ABSOLUTES, -PROC_ENTER_LENGTH, proc_state.body_start);
    code_hooks.debug_shift_lines(-PROC_ENTER_LENGTH, proc_state.body_start);
}

// ---- Procedures ----

// "pascal" or "_pascal" before a binary or dll routine's name: the routine takes its
// arguments in the other order.
static bool read_pascal() {
    if (!decl_state.binary_mode || cur_token.code != TOK_IDENT) return false;
    if (compare_no_case(cur_token.text, "pascal") != 0 && compare_no_case(cur_token.text, "_pascal") != 0)
        return false;
    lex_next_token();
    return true;
}

// The statements of a procedure body, with the bookkeeping of a compiled procedure.
static void compile_body(Symbol* proc) {
    if (opt_state.debug_info) code_hooks.debug_count_parameters(list_count(proc->params));
    code_set_context(CTX_PROC);
    proc_state.proc_count++;
    proc->flags |= SYM_INITIALIZED | SYM_DEFINED;
    proc->address = proc_state.body_start;
    con_dot();
    temp_body_start();
    declare_locals();
    compile_statements();
}

// proc [pascal] name "(" params ")" [locals statements end [name]]
Symbol* compile_proc(int32_t result_type) {
    bool forward = sym_state.forward_declaration;
    bool header_only = forward || decl_state.binary_mode;
    if (opt_state.debug_info && !forward) code_hooks.debug_line(code_state.code_pos, cur_token.line);
    expect_keyword(TOK_PROC);
    bool pascal = read_pascal();
    char name[TOKEN_TEXT_MAX + 1];
    std::strcpy(name, cur_token.text);
    int32_t line = cur_token.line, column = cur_token.column, file = cur_token.file;

    SymInsert declared = sym_declare_block(result_type, KIND_PROC);
    Symbol* proc = declared.sym;
    proc_state.current = proc;
    if (pascal) proc->flags &= ~SYM_C_ORDER;
    else proc->flags |= SYM_C_ORDER;
    if (opt_state.debug_info) proc->debug_index = proc_state.debug_number;
    proc->file_record = cur_token.file_record;

    const int32_t* old_list = proc->params;
    body_start(compile_params(proc));
    if (declared.existed && (decl_state.binary_mode || !same_lists(old_list, proc->params)))
        diag_redeclaration(column, line, file, name);

    if (!header_only) compile_body(proc);
    if (opt_state.debug_info && !forward) code_hooks.debug_line(code_state.code_pos, cur_token.line);
    body_end(result_type, name);
    if (!header_only && opt_state.map_file)
        code_hooks.map_line(proc_state.frame_size, proc_state.body_length, name, KIND_PROC);
    if (opt_state.debug_info) {
        proc->code_end = proc->address + proc_state.body_length - 1;
        if (!header_only) proc_state.debug_number++;
    }
    proc_state.current = nullptr;
    return proc;
}

// ---- return and halt ----

// return "(" [value] ["," statements] ")"
void compile_return() {
    fix_set_keep_value(true);
    lex_next_token();
    expect_lparen();
    int32_t result_type = proc_state.current ? proc_state.current->type : TYPE_NONE;
    if (result_type == TYPE_INTEGER) {
        expr_numeric_value();
    } else if (result_type == TYPE_STRING) {
        ExprValue value = {};
        compile_string_value(&value);
        expr_release_text(&value);
    }
    if (file_state.internal_mode && cur_token.code == TOK_COMMA) {
        lex_next_token();
        code_push();
        compile_statements();
        code_op(OP_POP);
    }
    expect_rparen();
    fix_set_keep_value(false);
    code_op(OP_RET);
    stmt_set_flow_left();
}

// halt
void compile_halt() {
    lex_next_token();
    code_op(OP_HALT);
    stmt_set_flow_left();
}
