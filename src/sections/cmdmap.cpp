// Command maps: the header part (handlers compiled as one call each, the flags, the cell that
// will hold a key definition's key-data offset), the entries compiled as bodies and stored by
// the value rule, and the record that follows them in the code image.
#include "sections/cmdmap.h"

#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "codegen/stmt.h"
#include "front/expect.h"
#include "front/lex.h"
#include "sections/key.h"
#include "sections/keydef.h"
#include "sections/keys.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/opcodes.h"

namespace {

// The header words in record order, named by their section keywords.
enum CmdmapWord { WORD_DEFAULT, WORD_PROLOGUE, WORD_EPILOGUE, WORD_STARTUP, WORD_CLEANUP,
                  WORD_FLAGS, WORD_KEYDEF };
constexpr const char* word_names[CMDMAP_HEADER_WORDS] = {
    "default", "prologue", "epilogue", "startup", "cleanup", "flags", "keydef",
};

struct CmdmapRecord {
    int32_t words[CMDMAP_HEADER_WORDS];
    uint8_t commands[CMDMAP_ENTRIES_MAX];
    int32_t values[CMDMAP_ENTRIES_MAX];
    int32_t count;
};

// The section keyword at the current token; an unknown one is reported and taken as the
// first.
int32_t header_word() {
    for (int32_t w = 0; w < CMDMAP_HEADER_WORDS; w++)
        if (compare_no_case(cur_token.text, word_names[w]) == 0) return w;
    diag_msg_at_token(MSG_UNDEFINED_SYMBOL, cur_token.text);
    return WORD_DEFAULT;
}

// "keydef" "=" name: a cell in the code image that the end of the compilation fills with
// the key definition's offset in the key data area.
int32_t keydef_cell() {
    Symbol* keydef = sym_expect_typed("KeyDef", KIND_KEYDEF);
    lex_next_token();
    int32_t cell = code_state.code_pos;
    int32_t target = keydef ? fix_absolute(keydef->address, cell) : SYM_NO_ADDRESS;
    if (keydef) keydef->address = target;
    code_word(target);
    return cell;
}

// header = {word "=" (constant | name | call)}
void compile_header(CmdmapRecord* r) {
    while (cur_token.code != TOK_END && cur_token.code != TOK_LBRACKET) {
        int32_t w = header_word();
        lex_next_token();
        expect_assign();
        if (w == WORD_FLAGS) {
            r->words[w] = expr_constant() & 0xFFFF;
        } else if (w == WORD_KEYDEF) {
            r->words[w] = keydef_cell();
        } else {
            r->words[w] = code_state.code_pos;
            compile_command_call();
            code_op(OP_RET);
        }
        if (cur_token.code == TOK_EOF) return;  // reported; never loop at the end
    }
}

// entry = "[" command "]" statements
void compile_entry(CmdmapRecord* r, const char* name) {
    if (r->count == CMDMAP_ENTRIES_MAX) diag_msg_at_token(MSG_TOO_MANY_CMDMAP_ENTRIES);
    expect_lbracket();
    int32_t command = cmdmap_command();
    expect_rbracket();
    body_start(0);
    compile_statements();
    body_end(TYPE_INTEGER, name);
    KeysValue v = keys_body_value(proc_state.body_start, proc_state.body_length);
    if (v.value > 0xFFFF) diag_macro_too_long();  // the record holds 16-bit values
    if (r->count == CMDMAP_ENTRIES_MAX) return;
    r->commands[r->count] = uint8_t(command);
    r->values[r->count] = v.value;
    r->count++;
}

// The record: the count, the seven header words, the command numbers, the values.
void write_record(const CmdmapRecord& r) {
    if (!code_room(CMDMAP_HEADER_BYTES + 3 * r.count)) return;
    code_word(r.count);
    for (int32_t word : r.words) code_word(word);
    for (int32_t i = 0; i < r.count; i++) code_byte(r.commands[i]);
    for (int32_t i = 0; i < r.count; i++) code_word(r.values[i]);
}

}  // namespace

int32_t cmdmap_command() {
    int index = builtin_lookup(BUILTIN_COMMANDS, cur_token.text, file_state.internal_mode);
    int32_t number = index == BUILTIN_NOT_FOUND ? -1 : builtin_entry(index).number;
    if (number < 0 || number >= CMDMAP_COMMAND_LIMIT) {
        diag_msg_at_token(MSG_UNKNOWN_COMMAND, cur_token.text);
        number = 0;
    }
    lex_next_token();
    return number;
}

// cmdmap = "cmdmap" name header {entry} "end" [name]
void cmdmap_section() {
    int32_t start = code_state.code_pos;
    CmdmapRecord r{};
    for (int32_t& word : r.words) word = CMDMAP_NO_OFFSET;
    r.words[WORD_FLAGS] = 0;
    con_dot();
    code_set_context(CTX_CMDMAP);
    expect_keyword(TOK_CMDMAP);
    char name[IDENT_MAX + 1];
    keydef_copy_name(name);
    Symbol* sym = sym_declare_block(TYPE_NONE, KIND_CMDMAP).sym;
    compile_header(&r);
    while (cur_token.code != TOK_END) {
        compile_entry(&r, name);
        if (cur_token.code == TOK_EOF) break;  // reported; never loop at the end
    }
    sym->address = code_state.code_pos;
    write_record(r);
    sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    keydef_expect_end(name);
    if (opt_state.map_file)
        code_hooks.map_line(proc_state.frame_size, code_state.code_pos - start, name, KIND_CMDMAP);
}
