// Key definitions: the section that switches the current key table to a definition's own
// while its assignments are compiled, and the declaration of its name.
#include "sections/keydef.h"

#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/fold.h"
#include "codegen/code.h"
#include "front/expect.h"
#include "front/lex.h"
#include "sections/key.h"
#include "sections/keys.h"
#include "symbols/sym.h"

Symbol* keydef_declare() { return sym_declare_block(TYPE_NONE, KIND_KEYDEF).sym; }

void keydef_copy_name(char* name) {
    size_t n = std::strlen(cur_token.text);
    if (n > size_t(IDENT_MAX)) n = IDENT_MAX;
    std::memcpy(name, cur_token.text, n);
    name[n] = '\0';
}

void keydef_expect_end(const char* name) {
    int32_t line = cur_token.line, file = cur_token.file;
    expect_keyword(TOK_END);
    if (cur_token.code != TOK_IDENT || cur_token.line != line || cur_token.file != file) return;
    if (compare_no_case(cur_token.text, name) != 0)
        diag_msg_at_token(MSG_IDENTIFIER_EXPECTED, name);
    lex_next_token();
}

// keydef = "keydef" name {assignment} "end" [name]
void keydef_section() {
    con_dot();
    expect_keyword(TOK_KEYDEF);
    char name[IDENT_MAX + 1];
    keydef_copy_name(name);
    code_set_context(CTX_KEY);
    Symbol* sym = keydef_declare();
    KeyNode** saved = key_state.current;
    KeyNode* table = nullptr;
    key_state.current = &table;
    while (cur_token.code == TOK_KEY) keys_assignment();
    sym->key_table = table;
    key_state.current = saved;
    sym->flags |= SYM_DEFINED;
    keydef_expect_end(name);
}
