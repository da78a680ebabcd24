// Top-level declarations: the loop over a source's declarations with its dispatch table,
// the storage and symbols of integers, strings, .si integer arrays, register records and
// constant lists, the forward/public/protected prefixes and the binary and dll blocks.
// Global storage is placed in the code buffer where the declaration stands, so code and
// data interleave in source order; locals take frame space below the frame base.
#include "codegen/decl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/opt.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/proc.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "front/expect.h"
#include "front/lex.h"
#include "front/pp.h"
#include "symbols/sym.h"

DeclState decl_state;
DeclHooks decl_hooks;

void decl_init() {
    decl_state.binary_mode = false;
    decl_state.local_size = 0;
    decl_state.dll_routines.clear();
    decl_state.dll_library.clear();
    decl_state.file_bytes.clear();
}

// ---- Small helpers ----

static bool at_top_level() { return code_state.context == CTX_TOP_LEVEL; }

// Reads the current token when it has `code`.
static bool accept(int code) {
    if (cur_token.code != code) return false;
    lex_next_token();
    return true;
}

struct Position {
    int32_t file, line, column;
};

static Position token_position() { return {cur_token.file, cur_token.line, cur_token.column}; }

void declare_start_locals() { decl_state.local_size = 0; }

int32_t declare_local_data(int32_t bytes) {
    if (bytes > DECL_LOCAL_DATA_MAX - decl_state.local_size) {
        diag_report_internal(msg_text(MSG_LOCAL_DATA_TOO_LARGE));
        bytes = 0;  // not reached unless reports go on: keep the size meaningful
    }
    decl_state.local_size += bytes;
    return -decl_state.local_size;
}

// The map file's total of global variable storage.
static void count_variable_bytes(int32_t start) {
    if (at_top_level() && opt_state.map_file)
        code_hooks.map_add(KIND_VARIABLE, code_state.code_pos - start);
}

// With -v, a declared variable is counted for the debugger and belongs to the procedure
// being compiled (0 for a global).
static void count_for_debugger(Symbol* sym) {
    if (!opt_state.debug_info) return;
    code_hooks.debug_count_variable();
    sym->debug_index = at_top_level() ? 0 : code_hooks.debug_procedure();
}

// ---- Integers ----

// The constant initializer of a global array: "[" {value | ","} "]". A "," moves to the
// next element (which starts as 0); elements at or past the count are dropped, and the
// step that first reaches the count warns. An open array takes every element given.
// A step's messages stand at the token current when it is taken: a "," is current during
// its own step, a value's step comes once the value has been read.
static void read_array_elements(Symbol* sym) {
    bool open = sym->count < 0;
    int32_t index = 0;
    auto step = [&](int32_t value) {
        if (open || index < sym->count) {
            int32_t offset = sym->address + 4 * index;
            if (offset + 4 > code_state.code_cap) {
                diag_macro_too_long();
                return;
            }
            // An open array grows with its elements, so that the next value's code (emitted
            // at code_pos and rewound) never lands on stored elements.
            if (open && offset + 4 > code_state.code_pos) code_advance_to(offset + 4);
            code_patch_dword(offset, value);
        } else if (index == sym->count) {
            diag_msg_at_token(MSG_TOO_MANY_ARRAY_ELEMENTS);
        }
    };
    expect_lbracket();
    while (cur_token.code != TOK_RBRACKET && cur_token.code != TOK_EOF) {
        if (cur_token.code == TOK_COMMA) {
            index++;
            step(0);
            lex_next_token();
            continue;
        }
        step(expr_constant());
        if (cur_token.code != TOK_COMMA) break;  // a missing "]" is reported below
    }
    expect_rbracket();
    if (open) {
        sym->count = index + 1;
        int32_t end = sym->address + 4 * sym->count;
        if (end > code_state.code_pos) code_advance_to(end);
    }
}

// Storage of `elements` integers for a new variable: zero bytes at code_pos in context 0,
// local data elsewhere. Returns the address. A count too large for any image or frame is
// refused before its size could overflow.
static int32_t place_storage(int32_t elements) {
    int32_t bytes = elements > CODE_CAPACITY / 4 ? CODE_CAPACITY + 1 : 4 * elements;
    if (!at_top_level()) return declare_local_data(bytes);
    int32_t address = code_state.code_pos;
    if (code_room(bytes)) code_fill(bytes, 0);
    return address;
}

// The .si form of a name: an integer, or with "[count]" / "[]" an integer array.
static void declare_internal_integer(Symbol* sym) {
    sym->kind = KIND_VARIABLE;
    sym->type = TYPE_INTEGER;
    sym->flags = 0;
    sym->count = 0;
    expect_identifier("variable or constant");
    int32_t elements = 1;
    if (cur_token.code == TOK_LBRACKET) {
        lex_next_token();
        sym->type = DECL_ARRAY_TYPE;
        if (at_top_level() && cur_token.code == TOK_RBRACKET) {
            sym->count = -1;  // open: the initializer gives the count
        } else {
            sym->count = expr_constant();
            if (sym->count <= 0) {
                diag_msg_at_token(MSG_SYNTAX_ERROR);
                sym->count = 1;
            }
            elements = sym->count;
        }
        expect_rbracket();
    }
    sym->size = 4;
    sym->address = place_storage(elements);
}

// One name of an integer list, with its initializer.
static Symbol* declare_integer_name() {
    Symbol* sym = sym_declare(at_top_level());
    if (file_state.internal_mode) {
        declare_internal_integer(sym);
    } else {
        sym->address = place_storage(1);
        sym->kind = KIND_VARIABLE;
        sym->type = TYPE_INTEGER;
        sym->flags = 0;
        expect_identifier("variable or constant");
    }
    count_for_debugger(sym);
    bool open_array = sym->count < 0;
    if (cur_token.code == TOK_ASSIGN || open_array) {
        if (at_top_level()) {
            expect_assign();
            if (sym->type & TYPE_ARRAY) read_array_elements(sym);
            else code_patch_dword(sym->address, expr_constant());
        } else if (sym->type & TYPE_ARRAY) {
            // An assignment to a whole local array would store through an address that
            // was never pushed: the form is refused.
            diag_report_internal(msg_text(MSG_INVALID_ASSIGNMENT));
        } else {
            compile_assignment(sym, false);
            sym->flags &= ~SYM_REFERENCED;
        }
        sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    } else if (at_top_level()) {
        sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    }
    if (decl_state.binary_mode) sym->flags |= SYM_REFERENCED;
    return sym;
}

// integers = "integer" ( "proc" ... | name ["=" value] {"," name ["=" value]} )
Symbol* declare_integers(bool allow_proc) {
    lex_next_token();
    if (allow_proc && cur_token.code == TOK_PROC) return compile_proc(TYPE_INTEGER);
    int32_t start = code_state.code_pos;
    Symbol* last = nullptr;
    do {
        last = declare_integer_name();
    } while (accept(TOK_COMMA));
    count_variable_bytes(start);
    return last;
}

// ---- Strings ----

// A capacity expression: 0 to 255, else "invalid string length" (the nearest bound is kept),
// at the token after the capacity.
static int32_t read_capacity() {
    int32_t capacity = expr_constant();
    if (capacity < 0 || capacity > DECL_STRING_CAPACITY_MAX) {
        diag_msg_at_token(MSG_INVALID_STRING_LENGTH);
        capacity = capacity < 0 ? 0 : DECL_STRING_CAPACITY_MAX;
    }
    return capacity;
}

// A local string: "[" capacity "]" ["=" value]; frame storage, emptied at run time when it
// has no initializer.
static void declare_local_string(Symbol* sym) {
    int32_t capacity = 0;
    if (cur_token.code == TOK_RBRACKET) diag_msg_at_token(MSG_LOCAL_STRING_LENGTH_REQUIRED);
    else capacity = read_capacity();
    sym->size = capacity;
    sym->address = declare_local_data(capacity + 2);
    expect_rbracket();
    if (cur_token.code == TOK_ASSIGN) {
        compile_assignment(sym, false);
        sym->flags &= ~SYM_REFERENCED;
    } else {
        code_op(OP_CLRLOCSTR);
        code_word(sym->address);
    }
}

// A global string's storage at its address: the length word, the text, zeros up to the
// capacity. With open capacity the initializer gives it; a text longer than the capacity
// (or than the longest string, for an open one) is cut with "String truncated".
static void place_global_string(Symbol* sym, bool open) {
    int32_t capacity = sym->size;
    int32_t length = 0;
    const char* text = nullptr;
    ExprValue e{};
    bool has_value = false;
    if (accept(TOK_ASSIGN)) {
        expr_parse(&e);
        if (!e.is_constant || !expr_is_string_class(e.type)) {
            if (e.type != EXPR_NONE)  // an operand that failed was reported already
                diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
        } else {
            if (expr_is_character(e.type)) expr_char_to_string(&e, false);
            has_value = true;
            length = e.size;
            text = e.text;
            if (open) capacity = std::min(length, DECL_STRING_CAPACITY_MAX);
            if (length > capacity || length > DECL_INITIALIZER_MAX) {
                diag_string_truncated(cur_token.column, cur_token.line, cur_token.file);
                length = capacity;
            }
        }
    } else if (open) {
        diag_msg_at_token(MSG_CONSTANT_EXPRESSION_EXPECTED);
    }
    // The initializer's code (a bare literal in context 0) is replaced by the storage.
    code_rewind(sym->address);
    sym->size = capacity;
    if (code_room(2 + capacity)) {
        code_word(length);
        code_bytes(length, text);
        code_fill(capacity - length, 0);
    }
    if (has_value) expr_release_text(&e);
}

// One name of a string list.
static Symbol* declare_string_name() {
    temp_statement_start();
    Symbol* sym = sym_declare(at_top_level());
    sym->kind = KIND_VARIABLE;
    sym->type = TYPE_STRING;
    count_for_debugger(sym);
    expect_identifier("variable");
    expect_lbracket();
    if (!at_top_level()) {
        declare_local_string(sym);
        return sym;
    }
    sym->address = code_state.code_pos;
    bool open = cur_token.code == TOK_RBRACKET;
    sym->size = open ? 0 : read_capacity();
    expect_rbracket();
    sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    if (decl_state.binary_mode) sym->flags |= SYM_REFERENCED;
    place_global_string(sym, open);
    return sym;
}

// strings = "string" ( "proc" ... | name "[" [capacity] "]" ["=" value] {"," ...} )
Symbol* declare_strings(bool allow_proc) {
    lex_next_token();
    if (allow_proc && cur_token.code == TOK_PROC) return compile_proc(TYPE_STRING);
    int32_t start = code_state.code_pos;
    Symbol* last = nullptr;
    do {
        last = declare_string_name();
    } while (accept(TOK_COMMA));
    count_variable_bytes(start);
    return last;
}

// ---- Constants and register records ----

// The value of a constant: a one-character string literal gives its code, anything else
// is a constant integer expression.
static int32_t read_constant_value() {
    if (cur_token.code == TOK_STRLIT && cur_token.length == 1) {
        int32_t code = static_cast<unsigned char>(cur_token.text[0]);
        lex_next_token();
        return code;
    }
    return expr_constant();
}

// Declares the current token as a named integer constant (global at top level and in key
// definitions) and reads past the name.
static Symbol* declare_constant_name() {
    bool global = code_state.context == CTX_TOP_LEVEL || code_state.context == CTX_KEY;
    Symbol* sym = sym_declare(global);
    lex_next_token();
    sym->kind = KIND_VARIABLE;
    sym->type = TYPE_INTEGER;
    sym->flags = SYM_CONSTANT | SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;
    return sym;
}

// constants = "constant" name ["=" value] {"," name ["=" value]}; a name without a value
// is one more than the one before it (the first is 1).
void declare_constants() {
    lex_next_token();
    int32_t previous = 0;
    do {
        Symbol* sym = declare_constant_name();
        previous = accept(TOK_ASSIGN) ? read_constant_value() : previous + 1;
        sym->value = previous;
    } while (accept(TOK_COMMA));
}

Symbol* declare_constant_definition() {
    Symbol* sym = declare_constant_name();
    sym->value = read_constant_value();
    return sym;
}

static const char* const register_members[] = {"flags", "ax", "bx", "cx", "dx",
                                               "si",    "di", "bp", "es", "ds"};
static_assert(sizeof register_members / sizeof register_members[0] * 4 == REGISTER_RECORD_SIZE,
              "ten 4-byte members make a register record");

// register = "register" name: ten zero integers, reached as name.member.
void declare_register() {
    lex_next_token();
    Symbol* record = sym_declare(at_top_level());
    Position at = token_position();
    lex_next_token();
    record->kind = KIND_VARIABLE;
    record->type = TYPE_REGISTER;
    record->flags = 0;
    record->size = REGISTER_RECORD_SIZE;
    bool global = at_top_level();
    if (global) {
        record->address = code_state.code_pos;
        if (!code_room(REGISTER_RECORD_SIZE)) return;
    } else {
        record->address = declare_local_data(REGISTER_RECORD_SIZE);
    }
    int32_t index = 0;
    for (const char* name : register_members) {
        Symbol* member = sym_insert_member(record, name, at.file, at.line, at.column);
        member->kind = KIND_VARIABLE;
        member->type = TYPE_INTEGER;
        member->flags = SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;
        member->address = record->address + 4 * index++;
        member->is_global = global ? 1 : 0;
        if (global) code_dword(0);
    }
}

void declare_locals() {
    for (;;) {
        switch (cur_token.code) {
        case TOK_INTEGER: declare_integers(false); break;
        case TOK_STRING: declare_strings(false); break;
        case TOK_CONSTANT: declare_constants(); break;
        case TOK_REGISTER: declare_register(); break;
        case TOK_HASH: pp_handle_directive(); break;
        default: return;
        }
    }
}

// ---- Procedure heads and prefixes ----

// proc_head = "proc" ... | "integer" "proc" ... | "string" "proc" ...
Symbol* compile_proc_head() {
    switch (cur_token.code) {
    case TOK_PROC: return compile_proc(TYPE_NONE);
    case TOK_INTEGER: lex_next_token(); return compile_proc(TYPE_INTEGER);
    case TOK_STRING: lex_next_token(); return compile_proc(TYPE_STRING);
    default:
        diag_msg_at_token(MSG_INT_STRING_PROC_EXPECTED);
        lex_next_token();
        return compile_proc(TYPE_NONE);
    }
}

// A block name declared ahead of its body: the keyword is read, the name declared.
static void declare_forward_block(int32_t type, int32_t kind) {
    lex_next_token();
    sym_declare_block(type, kind);
}

// forward = "forward" (menu name "(" ")" | proc_head | keydef name | public proc_head |
//           datadef name | helpdef name); leaves no bytes.
void compile_forward() {
    int32_t start = code_state.code_pos;
    sym_set_forward_declaration(true);
    lex_next_token();
    switch (cur_token.code) {
    case TOK_MENU:
    case TOK_MENUBAR:
        declare_forward_block(TYPE_INTEGER, KIND_MENU);
        expect_lparen();
        expect_rparen();
        break;
    case TOK_PROC:
    case TOK_STRING:
    case TOK_INTEGER: compile_proc_head(); break;
    case TOK_KEYDEF: declare_forward_block(TYPE_NONE, KIND_KEYDEF); break;
    case TOK_DATADEF: declare_forward_block(TYPE_NONE, KIND_DATADEF); break;
    case TOK_HELPDEF: declare_forward_block(TYPE_NONE, KIND_HELPDEF); break;
    case TOK_PUBLIC:
        if (!opt_state.c_source) {
            lex_next_token();
            sym_set_public_declaration(true);
            compile_proc_head();
            sym_set_public_declaration(false);
            break;
        }
        [[fallthrough]];
    default: diag_msg_at_token(MSG_PROC_MENU_KEYDEF_EXPECTED); break;
    }
    code_rewind(start);
    sym_set_forward_declaration(false);
}

// The public and protected prefixes: a procedure listed in the publics area, referenced
// by the editor; outside .si sources it may not take parameters.
static Symbol* compile_public_proc() {
    Position at = token_position();
    sym_set_public_declaration(true);
    lex_next_token();
    Symbol* sym = compile_proc_head();
    if (!file_state.internal_mode && sym && sym->params && sym->params[0] > 0)
        diag_msg_at(MSG_PARAMS_NOT_ALLOWED_PUBLIC, at.column, at.line, at.file);
    if (sym) sym->flags |= SYM_REFERENCED;
    sym_set_public_declaration(false);
    return sym;
}

void compile_public() { compile_public_proc(); }

void compile_protected() {
    Symbol* sym = compile_public_proc();
    if (sym) sym->flags |= SYM_PROTECTED;
}

// ---- Binary and dll blocks ----

static void mark_routine(Symbol* sym) {
    sym->flags |= SYM_EXTERNAL | SYM_DEFINED | SYM_INITIALIZED | SYM_REFERENCED;
}

// A routine's offset inside its block: ":" constant, the low 16 bits.
static int32_t read_routine_offset() { return expr_constant() & 0xFFFF; }

// The file form: the file's bytes, then headers "proc_head ':' offset" until "end".
static void read_binary_file(const char* path, int32_t block_start) {
    int slot = file_open(FILE_MODE_READ, path);
    int32_t room = code_state.code_cap - code_state.code_pos;
    decl_state.file_bytes.assign(size_t(room), 0);
    long got = file_read_block(room, decl_state.file_bytes.data(), slot);
    file_close_read(slot);
    if (got >= room) {
        diag_macro_too_long();
        return;
    }
    code_bytes(int32_t(got), decl_state.file_bytes.data());
    decl_state.file_bytes.clear();
    int32_t end = code_state.code_pos;
    do {
        Symbol* sym = compile_proc_head();
        code_rewind(end);
        expect_token(TOK_COLON);
        int32_t offset = read_routine_offset();
        if (!sym) continue;
        sym->address = block_start + offset;
        mark_routine(sym);
    } while (cur_token.code != TOK_END && cur_token.code != TOK_EOF);
    expect_keyword(TOK_END);
}

// A routine header of the inline form: its bytes are given back; it starts at ":" offset,
// or at the bytes that follow.
static void finish_inline_routine(Symbol* sym, int32_t before, int32_t block_start) {
    code_rewind(before);
    if (!sym) return;
    sym->address = accept(TOK_COLON) ? block_start + read_routine_offset() : code_state.code_pos;
    mark_routine(sym);
}

// The inline form: bytes as numbers, routine headers and variables, until "end".
static void read_binary_inline(int32_t block_start) {
    while (cur_token.code != TOK_END) {
        int32_t before = code_state.code_pos;
        switch (cur_token.code) {
        case TOK_PROC: finish_inline_routine(compile_proc(TYPE_NONE), before, block_start); break;
        case TOK_INTEGER:
        case TOK_STRING: {
            bool integer = cur_token.code == TOK_INTEGER;
            Symbol* sym = integer ? declare_integers(true) : declare_strings(true);
            if (sym && sym->kind == KIND_PROC) finish_inline_routine(sym, before, block_start);
            break;
        }
        case TOK_NUMBER:
            code_byte(cur_token.value);
            lex_next_token();
            break;
        default: diag_syntax_error(); return;
        }
    }
    expect_keyword(TOK_END);
}

// binary = "binary" ( ["[" string "]" | string] {proc_head ":" offset} | {byte | proc_head
//          [":" offset] | integers | strings} ) "end"
void compile_binary() {
    diag_msg_at_token(MSG_NOT_SUPPORTED_IN_WIN32, "Binary", "");
    lex_next_token();
    decl_state.binary_mode = true;
    int32_t before = code_state.code_pos;
    int32_t pad = (DECL_BINARY_ALIGN - before % DECL_BINARY_ALIGN) % DECL_BINARY_ALIGN;
    if (code_room(pad)) code_fill(pad, DECL_BINARY_FILL);
    int32_t block_start = code_state.code_pos;
    char directory[FILE_NAME_SIZE] = "";
    char path[FILE_NAME_SIZE + TOKEN_TEXT_MAX + 1] = "";
    bool file_form = false;
    if (accept(TOK_LBRACKET)) {
        if (cur_token.code == TOK_STRLIT) {
            file_directory_of(file_state.source_name, directory);
            snprintf(path, sizeof path, "%s%s", directory, cur_token.text);
            lex_next_token();
            expect_rbracket();
            file_form = true;
        }
    } else if (cur_token.code == TOK_STRLIT) {
        snprintf(path, sizeof path, "%s", cur_token.text);
        lex_next_token();
        file_form = true;
    }
    if (file_form) read_binary_file(path, block_start);
    else read_binary_inline(block_start);
    decl_state.binary_mode = false;
    if (opt_state.map_file)
        code_hooks.map_line(proc_state.frame_size, code_state.code_pos - before, "", KIND_BINARY);
}

// A constant string in the dll block (library or entry name), at most DECL_DLL_NAME_MAX
// characters, into `name`; its literal's bytes are given back. The names live in the
// module record, so that a run ending inside the block leaves nothing behind.
static void read_dll_name(std::string* name) {
    int32_t start = code_state.code_pos;
    ExprValue e{};
    expr_parse(&e);
    name->clear();
    if (e.is_constant && expr_is_string_class(e.type)) {
        if (expr_is_character(e.type)) expr_char_to_string(&e, false);
        name->assign(e.text, size_t(std::min(e.size, DECL_DLL_NAME_MAX)));
    } else if (e.type != EXPR_NONE) {
        diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
    }
    expr_release_text(&e);
    code_rewind(start);
}

// A text and its NUL at code_pos.
static void emit_name(const std::string& text) {
    code_bytes(int32_t(text.size()), text.data());
    code_byte(0);
}

// dll = "dll" name { proc_head [":" entry] } "end": a descriptor of the library and one
// 5-byte slot per routine, followed by the library and entry names.
void compile_dll() {
    decl_state.binary_mode = true;
    lex_next_token();
    std::string& library = decl_state.dll_library;
    read_dll_name(&library);
    uint8_t header = DECL_DLL_PLAIN;
    if (!library.empty() && library[0] == '<') {
        header = DECL_DLL_ANGLED;
        library.erase(0, 1);
        if (!library.empty() && library.back() == '>') library.pop_back();
    }
    int32_t descriptor = code_state.code_pos;
    code_byte(header);
    code_dword(0);
    decl_state.dll_routines.clear();
    do {
        int32_t before = code_state.code_pos;
        Symbol* sym = compile_proc_head();
        code_rewind(before);
        decl_state.dll_routines.push_back({sym, 0, sym ? sym->name : ""});
        DllRoutine& routine = decl_state.dll_routines.back();
        if (accept(TOK_COLON)) read_dll_name(&routine.entry);
        routine.slot = code_state.code_pos;
        if (sym) {
            mark_routine(sym);
            sym->address = routine.slot;
        }
        code_byte(0);
        code_dword(0);
    } while (cur_token.code != TOK_END && cur_token.code != TOK_EOF);
    expect_keyword(TOK_END);
    code_patch_dword(descriptor + 1, code_state.code_pos);
    emit_name(library);
    for (const DllRoutine& r : decl_state.dll_routines) {
        code_patch_dword(r.slot + 1, code_state.code_pos);
        if (r.sym && (r.sym->flags & SYM_C_ORDER)) code_patch_byte(r.slot, DECL_DLL_C_ORDER);
        emit_name(r.entry);
    }
    decl_state.dll_routines.clear();
    library.clear();
    decl_state.binary_mode = false;
}

// ---- The top-level loop ----

// One declaration, chosen by its first token; a token that starts no declaration is a
// syntax error.
static void compile_declaration() {
    switch (cur_token.code) {
    case TOK_DLL: compile_dll(); break;
    case TOK_MENU:
    case TOK_MENUBAR: decl_hooks.menu_section(); break;
    case TOK_PROC: compile_proc_head(); break;
    case TOK_BINARY: compile_binary(); break;
    case TOK_CMDMAP: decl_hooks.cmdmap_section(); break;
    case TOK_KEYDEF: decl_hooks.keydef_section(); break;
    case TOK_PUBLIC: compile_public(); break;
    case TOK_STRING: declare_strings(true); break;
    case TOK_DATADEF: decl_hooks.textdef_section(KIND_DATADEF); break;
    case TOK_FORWARD: compile_forward(); break;
    case TOK_HELPDEF: decl_hooks.textdef_section(KIND_HELPDEF); break;
    case TOK_INTEGER: declare_integers(true); break;
    case TOK_CONFIG: decl_hooks.cfg_section(); break;
    case TOK_CONSTANT: declare_constants(); break;
    case TOK_REGISTER: declare_register(); break;
    case TOK_PROTECTED: compile_protected(); break;
    case TOK_KEY: decl_hooks.keys_assignment(); break;
    case TOK_DOLLAR: pp_handle_raw_line(); break;
    case TOK_HASH: pp_handle_directive(); break;
    default: diag_syntax_error(); lex_next_token(); break;
    }
}

// top_level = {declaration} EOF; the first token is dispatched before the end is tested,
// so an empty source is "Unexpected end-of-file".
void compile_top_level() {
    con_mark_line_open();
    lex_next_token();
    code_hooks.map_header();
    con_put("Compiling...");
    con_mark_line_open();
    do {
        code_set_context(CTX_TOP_LEVEL);
        compile_declaration();
    } while (file_state.depth > 1 || cur_token.code != TOK_EOF);
    pp_check_end_of_source();
}
