// Statements and control flow: the statement list of every body, one routine per
// statement, assignments with their part stores, conditions, and the loop state that
// break and continue refer to. Jumps go through code_jump; a statement that jumps to a
// place not compiled yet keeps the chain and resolves it where that place begins.
#include "codegen/stmt.h"

#include <cstdint>
#include <cstdio>

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "front/pp.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"

StmtState stmt_state;

// A chain that has no jump yet: the first code_jump into it starts one.
static constexpr int32_t NO_CHAIN = FIX_NEW_CHAIN;
static constexpr int32_t STORE_TYPE_MASK = 0x830;   // by-reference bit and the class bits
static constexpr int32_t STORE_INTEGER = 0x10;
static constexpr int32_t STORE_STRING = 0x20;
static constexpr int32_t STORE_VAR_INTEGER = 0x810; // var integer parameter, array element
static constexpr int32_t STORE_VAR_STRING = 0x820;

void stmt_init() {
    stmt_state.continue_target = STMT_NO_LOOP;
    stmt_state.break_chain = STMT_NO_LOOP;
    stmt_state.flow_left = false;
}

void stmt_set_flow_left() { stmt_state.flow_left = true; }

// ---- Small helpers ----

struct Position {
    int32_t file, line, column;
};

static Position token_position() { return {cur_token.file, cur_token.line, cur_token.column}; }

// Every jump of the chain now lands at the current offset.
static void resolve_here(int32_t chain) {
    if (chain == NO_CHAIN) return;
    fix_resolve(fix_context_table(), code_state.code_pos, chain);
}

static bool same_class(int32_t a, int32_t b) {
    return (a & EXPR_CLASS_MASK) == (b & EXPR_CLASS_MASK);
}

// With -v, a debugger line entry for the code offset of the statement about to be compiled.
static void debug_line() {
    if (!opt_state.debug_info) return;
    code_hooks.debug_line(code_state.code_pos, cur_token.line);
}

// The loop state a loop replaces while its body is compiled.
struct LoopSave {
    int32_t continue_target;
    int32_t break_chain;
};

static LoopSave loop_enter(int32_t continue_target) {
    LoopSave saved = {stmt_state.continue_target, stmt_state.break_chain};
    stmt_state.continue_target = continue_target;
    stmt_state.break_chain = NO_CHAIN;
    return saved;
}

static void loop_leave(const LoopSave& saved) {
    resolve_here(stmt_state.break_chain);
    stmt_state.continue_target = saved.continue_target;
    stmt_state.break_chain = saved.break_chain;
}

// ---- Conditions and assignments ----

void compile_condition() {
    Position first = token_position();
    expr_numeric_value();
    if (!expr_state.condition)
        diag_msg_at(MSG_COMPARISON_REQUIRED_IN_EXPRESSION, first.column, first.line, first.file);
}

// s[i] / s[i:n] / s[i..j] on the left of "=": pushes the start and the count.
static void compile_part_target() {
    expect_lbracket();
    expr_numeric_value();
    code_push();
    switch (cur_token.code) {
    case TOK_COLON:
        lex_next_token();
        expr_numeric_value();
        break;
    case TOK_RBRACKET:
        code_int_literal(1);
        break;
    case TOK_DOTDOT: {
        lex_next_token();
        // The start must be on the stack twice; a start folded into PUSHZERO or PUSHONE
        // never reached the accumulator, so it is pushed again the same way.
        int32_t last = code_last_emitted();
        if (last == OP_PUSHZERO || last == OP_PUSHONE)
            code_op(last);
        else
            code_push();
        expr_numeric_value();
        // The count of s[i..j] = v is i - j - 1 (SUB, DEC), not the j - i + 1 that s[i..j]
        // read as a value gives (SUB, NEG, INC). The store and read forms differ on purpose:
        // every compiled macro the editor has loaded carries SUB, DEC here, and how the
        // editor's STSUBSTR takes this operand is the editor's affair, so we keep the bytes
        // it has always been given.
        code_op(OP_SUB);
        code_op(OP_DEC);
        break;
    }
    default:
        diag_syntax_error();
        break;
    }
    code_push();
    expect_rbracket();
}

// a[i] on the left of "=" (.si integer arrays): pushes the element's address.
static void compile_element_target(const Symbol& array) {
    code_load_addr(array);
    code_push();
    expect_lbracket();
    expr_numeric_value();
    expect_rbracket();
    // The bound of an element store is the array's bytes (size x count), not the element
    // count that a[i] read as a value gives. The store and read forms differ on purpose:
    // every compiled macro the editor has loaded carries the bytes here, and how the
    // editor's ARRIDX takes this operand is the editor's affair, so we keep the bytes it
    // has always been given. (A count refused as too large cannot overflow the product:
    // nothing is written after that error, and the operand keeps the low 16 bits.)
    uint32_t bytes = uint32_t(array.size) * uint32_t(array.count);
    code_op(OP_ARRIDX);
    code_word(int32_t(bytes & 0xFFFF));
    code_push();
}

// The address a store through a pointer or into a string needs below the value.
static void push_destination(const Symbol& target, const Position& at, bool element) {
    bool by_reference = (target.type & TYPE_BY_REFERENCE) != 0;
    bool array = (target.type & TYPE_ARRAY) != 0;
    if (by_reference && !array) {
        code_load_int(target);
        code_push();
        return;
    }
    if (array && !element) {
        // A whole array has no single slot to store into: the form is refused.
        diag_msg_at_token(MSG_INVALID_ASSIGNMENT);
        return;
    }
    if ((target.type & TYPE_CLASS_MASK) != TYPE_CLASS_STRING) return;
    if ((target.type & TYPE_FRAME_PARAM) && !by_reference)
        diag_msg_at(MSG_CANNOT_REASSIGN_CONST_STRING, at.column, at.line, at.file);
    code_load_addr(target);
    code_push();
}

static void store_value(const Symbol& target, ExprValue* value, bool part) {
    switch (target.type & STORE_TYPE_MASK) {
    case STORE_INTEGER:
        code_store_int(target);
        break;
    case STORE_STRING:
        if (part) {
            expr_char_to_string(value, true);
            code_store_substr(target.size);
        } else {
            code_store_str(target.size, value->type);
        }
        break;
    case STORE_VAR_INTEGER:
        if ((target.type & TYPE_ARRAY) == 0 || part) code_op(OP_STIND);
        break;
    case STORE_VAR_STRING:
        if (part) expr_char_to_string(value, true);
        code_push();
        code_load_cap(target);
        if (part)
            code_store_substr_ind();
        else
            code_store_str_ind(value->type);
        break;
    default:
        diag_report_internal(msg_text(MSG_INVALID_ASSIGNMENT));
        break;
    }
}

// target [subscript] "=" value. The name has been read.
void compile_assignment(Symbol* target, bool allow_subscript) {
    bool saved_keep = fix_set_keep_value(true);
    Position at = token_position();
    bool part = false, element = false;
    if (target && allow_subscript && cur_token.code == TOK_LBRACKET) {
        if ((target->type & TYPE_CLASS_MASK) == TYPE_CLASS_STRING) {
            compile_part_target();
            part = true;
        } else if (target->type & TYPE_ARRAY) {
            compile_element_target(*target);
            element = true;
        }
    }
    expect_assign();
    if (target) push_destination(*target, at, element);
    ExprValue value{};
    expr_parse(&value);
    if (value.type == EXPR_INTEGER) expr_to_boolean(&value);
    if (target) {
        store_value(*target, &value, part || element);
        if (!same_class(value.type, target->type)) diag_type_mismatch(at.column, at.line, at.file);
        target->flags |= SYM_INITIALIZED | SYM_DEFINED;
    }
    expr_release_text(&value);
    fix_set_keep_value(saved_keep);
    expr_clear_condition();
}

// The symbol the current token names, looked up without marking it referenced.
static Symbol* find_unmarked() {
    bool marking = sym_state.reference_marking;
    sym_set_reference_marking(false);
    Symbol* sym = sym_find(cur_token.text);
    sym_set_reference_marking(marking);
    return sym;
}

// name [subscript] "=" value, at the name, which sym_find gave `found` for (with reference
// marking off); returns the target (nullptr when not found).
static Symbol* compile_assignment_statement(Symbol* found) {
    bool marking = sym_state.reference_marking;
    sym_set_reference_marking(false);
    Symbol* target = sym_assignable_of(found);
    sym_set_reference_marking(marking);
    lex_next_token();
    compile_assignment(target, true);
    return target;
}

// ---- Identifier statements ----

// A name that starts a statement: label, call, assignment or built-in command.
static void compile_identifier_statement() {
    Symbol* sym = find_unmarked();
    if (sym) {
        switch (sym->kind) {
        case KIND_LABEL:
            define_label(cur_token.text, cur_token.column, cur_token.line, cur_token.file);
            lex_next_token();
            expect_token(TOK_COLON);
            return;
        case KIND_PROC:
        case KIND_MENU:
            sym->flags |= SYM_REFERENCED;
            compile_user_call(sym);   // a result stays in the accumulator, unused
            return;
        case KIND_VARIABLE:
            if (sym->type & TYPE_BY_REFERENCE) sym->flags |= SYM_REFERENCED;
            compile_assignment_statement(sym);
            return;
        default:
            diag_msg_at_token(MSG_INVALID_USE_OF_IDENTIFIER, cur_token.text);
            lex_next_token();
            return;
        }
    }
    int command = builtin_lookup(BUILTIN_COMMANDS, cur_token.text, file_state.internal_mode);
    if (command != BUILTIN_NOT_FOUND) {
        compile_builtin(command);
        return;
    }
    char name[TOKEN_TEXT_MAX + 1];
    std::snprintf(name, sizeof name, "%s", cur_token.text);
    Position at = token_position();
    lex_next_token();
    if (cur_token.code == TOK_COLON) {
        define_label(name, at.column, at.line, at.file);
        expect_token(TOK_COLON);
        return;
    }
    diag_undefined_symbol(at.column, at.line, at.file, name);
}

// ---- if / elseif / else ----

// "if" or "elseif" condition statements, with what follows up to (not including) "endif".
static void compile_if_branch() {
    lex_next_token();
    compile_condition();
    int32_t false_chain = code_jump(true, NO_CHAIN, OP_JF);
    compile_statements();
    if (cur_token.code == TOK_ELSE) {
        lex_next_token();
        int32_t exit = code_jump(false, NO_CHAIN, OP_JMP);
        resolve_here(false_chain);
        compile_statements();
        resolve_here(exit);
    } else if (cur_token.code == TOK_ELSEIF) {
        int32_t exit = code_jump(false, NO_CHAIN, OP_JMP);
        resolve_here(false_chain);
        compile_if_branch();
        resolve_here(exit);
    } else {
        resolve_here(false_chain);
    }
}

// if e s1 [elseif e s2]... [else s3] endif  ->  e; JF L1; s1; JMP L2; L1: s3; L2:
static void compile_if() {
    compile_if_branch();
    expect_keyword(TOK_ENDIF);
}

// ---- Loops ----

// while e s endwhile  ->  L0: e; JF L1; s; JMP L0; L1:
static void compile_while() {
    LoopSave saved = loop_enter(fix_anchor(code_state.code_pos, FIX_ABSOLUTE));
    lex_next_token();
    compile_condition();
    int32_t exit = code_jump(true, NO_CHAIN, OP_JF);
    compile_statements();
    expect_keyword(TOK_ENDWHILE);
    code_jump(false, stmt_state.continue_target, OP_JMP);
    resolve_here(exit);
    loop_leave(saved);
}

// loop s endloop  ->  L0: s; JMP L0. A body that never leaves (no break, goto, halt,
// return anywhere inside) gets a note.
static void compile_loop() {
    bool saved_flow = stmt_state.flow_left;
    LoopSave saved = loop_enter(fix_anchor(code_state.code_pos, FIX_ABSOLUTE));
    Position at = token_position();
    lex_next_token();
    stmt_state.flow_left = false;
    compile_statements();
    if (!stmt_state.flow_left)
        diag_msg_at(MSG_POSSIBLY_INFINITE_LOOP, at.column, at.line, at.file);
    expect_keyword(TOK_ENDLOOP);
    code_jump(false, stmt_state.continue_target, OP_JMP);
    loop_leave(saved);
    stmt_state.flow_left = saved_flow;
}

// repeat s until e  ->  L0: s; e; JF L0. `continue` inside goes to the enclosing loop.
static void compile_repeat() {
    int32_t top = fix_anchor(code_state.code_pos, OP_JF);
    LoopSave saved = loop_enter(stmt_state.continue_target);
    lex_next_token();
    compile_statements();
    debug_line();
    expect_keyword(TOK_UNTIL);
    compile_condition();
    code_jump(true, top, OP_JF);
    loop_leave(saved);
}

// do n times s enddo  ->  n; store k; [PUSH; LDZERO; SWAP; LT; JF L1]; L0: s; load k;
// DEC; store k; JT L0; L1:   (the entry test only when n is not a constant above 0)
static void compile_do() {
    lex_next_token();
    TempCounter counter = temp_reserve_counter();
    ExprValue count{};
    expr_numeric(&count);
    code_store_int_at(counter.slot, false);
    if (cur_token.code == TOK_IDENT && compare_no_case(cur_token.text, "times") == 0)
        lex_next_token();
    else
        diag_expected("'times'");
    int32_t skip = NO_CHAIN;
    if (!(count.is_constant && count.value > 0)) {
        code_push();
        code_int_literal(0);
        code_op(OP_SWAP);
        code_op(OP_LT);
        skip = code_jump(false, NO_CHAIN, OP_JF);
    }
    LoopSave saved = loop_enter(code_label());
    compile_statements();
    expect_keyword(TOK_ENDDO);
    code_load_int_at(counter.slot, false);
    code_op(OP_DEC);
    code_store_int_at(counter.slot, false);
    code_jump(false, stmt_state.continue_target, OP_JT);
    resolve_here(skip);
    loop_leave(saved);
    temp_restore_base(counter.old_base);
}

// The word after the start of a `for`: true for "to", false for "downto".
static bool read_for_direction() {
    bool up = true;
    if (cur_token.code == TOK_IDENT && compare_no_case(cur_token.text, "to") == 0) {
        lex_next_token();
    } else if (cur_token.code == TOK_IDENT && compare_no_case(cur_token.text, "downto") == 0) {
        up = false;
        lex_next_token();
    } else {
        diag_expected("'to' or 'downto'");
    }
    return up;
}

// v = v + step (or v - step, v + 1, v - 1), through the address for a var variable.
static void compile_for_step(const Symbol& v, bool up, bool has_step, int32_t step_slot) {
    bool by_reference = (v.type & TYPE_BY_REFERENCE) != 0;
    if (by_reference) {
        code_load_int(v);
        code_push();
    }
    code_load_value(v);
    if (has_step) {
        code_push();
        code_load_int_at(step_slot, false);
        code_op(up ? OP_ADD : OP_SUB);
    } else {
        code_op(up ? OP_INC : OP_DEC);
    }
    if (by_reference)
        code_op(OP_STIND);
    else
        code_store_int(v);
}

// for v = a to b s endfor  ->  v = a; b; store limit; load v; L0: PUSH; load limit; SWAP;
// LT; JT L1; s; load v; INC; store v; JMP L0; L1:   (downto: no SWAP, DEC; by: the step)
static void compile_for() {
    lex_next_token();
    Symbol* v = compile_assignment_statement(find_unmarked());
    if (v) v->flags |= SYM_REFERENCED;
    bool up = read_for_direction();
    TempCounter limit = temp_reserve_counter();
    expr_numeric_value();
    code_store_int_at(limit.slot, false);
    bool has_step = false;
    int32_t step_slot = 0;
    if (cur_token.code == TOK_BY) {
        lex_next_token();
        expr_numeric_value();
        step_slot = temp_reserve_counter().slot;
        code_store_int_at(step_slot, false);
        has_step = true;
    }
    if (v) code_load_value(*v);
    LoopSave saved = loop_enter(code_label());
    code_push();
    code_load_int_at(limit.slot, false);
    if (up) code_op(OP_SWAP);
    code_op(OP_LT);
    int32_t exit = code_jump(false, NO_CHAIN, OP_JT);
    compile_statements();
    expect_keyword(TOK_ENDFOR);
    if (v) compile_for_step(*v, up, has_step, step_slot);
    code_jump(false, stmt_state.continue_target, OP_JMP);
    resolve_here(exit);
    loop_leave(saved);
    temp_restore_base(limit.old_base);
}

// ---- case ----

// The jumps a `when` leaves for the code after its branch.
struct WhenChains {
    int32_t match;        // a value matched: into the branch
    int32_t next_when;    // the last single value did not match
    int32_t range_fail;   // a range did not match
};

// A string value compared with a character selector as its first character.
static void string_to_first_char(ExprValue* value) {
    if (value->is_constant) {
        int32_t first = value->size > 0 ? uint8_t(value->text[0]) : 0;
        expr_release_text(value);
        code_constant_again(value->start, first);
    } else {
        code_op(OP_INC);
        code_op(OP_INC);
        code_op(OP_LDCHR);
    }
    value->type = EXPR_CHARACTER;
    value->size = 1;
}

// How one value of a `when` is compared with the selector.
enum WhenCompare {
    COMPARE_INTEGER,          // numbers and characters: LT, EQ
    COMPARE_STRING,           // SLT, SEQ
    COMPARE_SELECTOR_STRING,  // SLT, SEQ once the character selector's copy is a string
};

// Checks a value's class against the selector's and brings the value to the form it is
// compared in; the value's code is the last thing emitted.
static WhenCompare prepare_when_value(int32_t selector_type, ExprValue* value, const Position& at) {
    if (!same_class(value->type, selector_type)) {
        diag_type_mismatch(at.column, at.line, at.file);
        return COMPARE_INTEGER;
    }
    if (!expr_is_string_class(selector_type)) return COMPARE_INTEGER;
    bool value_char = expr_is_character(value->type);
    if (expr_is_character(selector_type)) {
        if (value_char) return COMPARE_INTEGER;
        if (value->size != 1) return COMPARE_SELECTOR_STRING;
        string_to_first_char(value);
        return COMPARE_INTEGER;
    }
    if (value_char) expr_char_to_string(value, true);
    return COMPARE_STRING;
}

// One value or range of a `when` list; a "," after it continues the list.
static void compile_when_value(int32_t selector_type, WhenChains* chains) {
    resolve_here(chains->range_fail);
    chains->range_fail = NO_CHAIN;
    code_op(OP_DUP);
    lex_next_token();   // the `when` or ","
    Position at = token_position();
    ExprValue low{};
    expr_parse(&low);
    WhenCompare compare = prepare_when_value(selector_type, &low, at);
    expr_release_text(&low);
    if (compare == COMPARE_SELECTOR_STRING) {   // stack: selector, copy; acc: the value
        code_op(OP_SWAP);
        expr_store_char_in_temp();
        code_op(OP_SWAP);
    }
    if (cur_token.code != TOK_DOTDOT) {
        code_op(compare == COMPARE_INTEGER ? OP_EQ : OP_SEQ);
        if (cur_token.code == TOK_COMMA) {
            code_op(OP_LNOT);
            chains->match = code_jump(true, chains->match, OP_JF);
        } else {
            chains->next_when = code_jump(true, chains->next_when, OP_JF);
        }
        return;
    }
    code_op(compare == COMPARE_INTEGER ? OP_LT : OP_SLT);   // selector < lo
    code_op(OP_LNOT);
    chains->range_fail = code_jump(true, chains->range_fail, OP_JF);
    code_op(OP_DUP);
    lex_next_token();   // ".."
    at = token_position();
    ExprValue high{};
    expr_parse(&high);
    compare = prepare_when_value(selector_type, &high, at);
    expr_release_text(&high);
    code_op(OP_SWAP);                                       // acc: the selector's copy
    if (compare == COMPARE_SELECTOR_STRING) expr_store_char_in_temp();
    code_op(compare == COMPARE_INTEGER ? OP_LT : OP_SLT);   // hi < selector
    if (cur_token.code == TOK_COMMA) {
        chains->match = code_jump(true, chains->match, OP_JF);
    } else {
        code_op(OP_LNOT);
        chains->range_fail = code_jump(true, chains->range_fail, OP_JF);
    }
}

// when values statements: a match enters the branch, which jumps to the end chain.
static void compile_when(int32_t selector_type, int32_t* end_chain) {
    debug_line();
    WhenChains chains = {NO_CHAIN, NO_CHAIN, NO_CHAIN};
    do {
        compile_when_value(selector_type, &chains);
    } while (cur_token.code == TOK_COMMA);
    resolve_here(chains.match);
    code_op(OP_POP);
    compile_statements();
    if (chains.next_when != NO_CHAIN || chains.range_fail != NO_CHAIN) {
        *end_chain = code_jump(false, *end_chain, OP_JMP);
        resolve_here(chains.next_when);
        resolve_here(chains.range_fail);
    }
}

// case e {when v [, v | lo..hi]... s}... [otherwise s] endcase. The selector stays on the
// stack; each test compares a DUP copy; entering a branch (or finding none) POPs it.
static void compile_case() {
    int32_t saved_base = temp_state.now.temp_base;
    lex_next_token();
    ExprValue selector{};
    expr_parse(&selector);
    temp_restore_base(temp_state.now.temp_used);
    code_push();
    expr_release_text(&selector);
    int32_t end_chain = NO_CHAIN;
    while (cur_token.code == TOK_WHEN) compile_when(selector.type, &end_chain);
    code_op(OP_POP);
    if (cur_token.code == TOK_OTHERWISE) {
        debug_line();
        lex_next_token();
        compile_statements();
    }
    expect_keyword(TOK_ENDCASE);
    resolve_here(end_chain);
    temp_restore_base(saved_base);
}

// ---- break, continue, goto, iif ----

static void compile_break() {
    if (stmt_state.break_chain != STMT_NO_LOOP)
        stmt_state.break_chain = code_jump(false, stmt_state.break_chain, OP_JMP);
    else
        diag_msg_at_token(MSG_BREAK_OUTSIDE_LOOP);
    lex_next_token();
    stmt_state.flow_left = true;
}

static void compile_continue() {
    if (stmt_state.continue_target != STMT_NO_LOOP)
        code_jump(false, stmt_state.continue_target, OP_JMP);
    else
        diag_msg_at_token(MSG_BREAK_OUTSIDE_LOOP);
    lex_next_token();
}

static void compile_goto_statement() {
    lex_next_token();
    compile_goto(OP_JMP);
    stmt_state.flow_left = true;
}

// iif(c, a, b) standing alone: its value is not used.
static void compile_iif_statement() {
    ExprValue value{};
    value.start = code_state.code_pos;
    value.is_constant = 1;
    expr_intrinsic(&value);
    expr_release_text(&value);
}

// ---- The statement list ----

static bool is_declaration_start(int code) {
    switch (code) {
    case TOK_MENU: case TOK_PROC: case TOK_CONFIG: case TOK_KEYDEF: case TOK_PUBLIC:
    case TOK_STRING: case TOK_DATADEF: case TOK_FORWARD: case TOK_HELPDEF: case TOK_INTEGER:
    case TOK_MENUBAR: case TOK_CONSTANT: case TOK_PROTECTED: case TOK_KEY:
        return true;
    default:
        return false;
    }
}

// The tokens that end a statement list in the current compilation context.
static bool is_stop_token(int code) {
    switch (code) {
    case TOK_DLL: case TOK_ELSE: case TOK_WHEN: case TOK_ENDDO: case TOK_ENDIF:
    case TOK_UNTIL: case TOK_BINARY: case TOK_ELSEIF: case TOK_ENDFOR: case TOK_ENDCASE:
    case TOK_ENDLOOP: case TOK_ENDWHILE: case TOK_OTHERWISE: case TOK_EOF: case TOK_RPAREN:
        return true;
    default:
        break;
    }
    int32_t context = code_state.context;
    if (code == TOK_END)
        return context == CTX_PROC || context == CTX_KEY || context == CTX_CMDMAP;
    if (code == TOK_LBRACKET) return context == CTX_CMDMAP;
    return context == CTX_KEY && is_declaration_start(code);
}

static void compile_statement() {
    switch (cur_token.code) {
    case TOK_IDENT: compile_identifier_statement(); break;
    case TOK_DO: compile_do(); break;
    case TOK_IF: compile_if(); break;
    case TOK_FOR: compile_for(); break;
    case TOK_IIF: compile_iif_statement(); break;
    case TOK_CASE: compile_case(); break;
    case TOK_GOTO: compile_goto_statement(); break;
    case TOK_HALT: compile_halt(); break;
    case TOK_LOOP: compile_loop(); break;
    case TOK_BREAK: compile_break(); break;
    case TOK_WHILE: compile_while(); break;
    case TOK_REPEAT: compile_repeat(); break;
    case TOK_RETURN: compile_return(); break;
    case TOK_CONTINUE: compile_continue(); break;
    case TOK_HASH: pp_handle_directive(); break;
    default: diag_syntax_error(); break;
    }
}

void compile_statements() {
    while (!is_stop_token(cur_token.code)) {
        temp_statement_start();
        if (cur_token.code != TOK_LOOP && cur_token.code != TOK_REPEAT) debug_line();
        compile_statement();
    }
}
