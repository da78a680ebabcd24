// The "expected" reporters (message 336 at the current token). The texts come from the
// message table; punctuation and keyword spellings from the token and keyword tables.
#include "driver/expect.h"

#include "driver/diag.h"
#include "symbols/sym.h"

static constexpr char NO_CHARACTER = '*';  // a code no one-character token has

struct Spelling {
    int code;
    const char* text;
};

// Tokens that one source character produces, in the order the lexer's classes give.
// "<" first on a line (TOK_KEY) is not a class of its own: "<" is TOK_LT.
static constexpr Spelling TOKEN_SPELLINGS[] = {
#define TOK(name, code, spelling) {code, spelling},
#include "tables/tokens.def"
#undef TOK
};

static constexpr Spelling KEYWORDS[] = {
#define KW(text, name, code) {code, text},
#define KW_OP(text, name) {TOK_##name, text},
#include "tables/keywords.def"
#undef KW
#undef KW_OP
};

// The first character, in character-code order, that is lexed as a one-character token
// of `code`.
static char character_of(int code) {
    char best = NO_CHARACTER;
    bool found = false;
    for (const Spelling& s : TOKEN_SPELLINGS) {
        if (s.code != code || s.code == TOK_KEY || s.text[0] == '\0' || s.text[1] != '\0') continue;
        if (!found || static_cast<unsigned char>(s.text[0]) < static_cast<unsigned char>(best))
            best = s.text[0];
        found = true;
    }
    return best;
}

static const char* keyword_of(int code) {
    for (const Spelling& s : KEYWORDS)
        if (s.code == code) return s.text;
    return nullptr;
}

bool expect_text(const char* what, int code) {
    if (cur_token.code == code) {
        lex_next_token();
        return true;
    }
    return diag_expected(what);
}

bool expect_identifier(const char* what) {
    // No std::string here: a fatal report may leave this frame without unwinding it.
    return expect_text(format_message("%s identifier", what), TOK_IDENT);
}

bool expect_token(int code) {
    if (cur_token.code == code) {
        lex_next_token();
        return true;
    }
    char quoted[] = "'*'";
    quoted[1] = character_of(code);
    return diag_expected(quoted);
}

bool expect_keyword(int code) {
    if (cur_token.code == code) {
        lex_next_token();
        return true;
    }
    const char* keyword = keyword_of(code);
    if (keyword) diag_msg_at_token(MSG_KEYWORD_EXPECTED, keyword);
    else diag_report_internal(msg_text(MSG_UNKNOWN_KEYWORD_INTERNAL));
    return false;
}

Symbol* expect_typed(const char* what, int kind) {
    Symbol* sym = sym_find(cur_token.text);
    if (!sym || sym->kind != kind) diag_msg_at_token(MSG_TYPE_EXPECTED, what);
    return sym;
}
