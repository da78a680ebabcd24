// The "expected" reporters (message 336 at the current token). The texts come from the
// message table; punctuation spellings from the token table.
#include "front/expect.h"

#include "base/diag.h"
#include "front/lex.h"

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

bool expect_text(const char* what, int code) {
    if (cur_token.code == code) {
        lex_next_token();
        return true;
    }
    return diag_expected(what);
}

bool expect_identifier(const char* what) {
    if (cur_token.code == TOK_IDENT) {
        lex_next_token();
        return true;
    }
    // The text is made only for the report. No std::string here: a fatal report may leave
    // this frame without unwinding it.
    return diag_expected(format_message("%s identifier", what));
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
    // The message names the keyword standing where the expected one is missing (the
    // current token's text); a current token that is no keyword at all is reported as an
    // internal error, as the compiler always has.
    if (lex_keyword_code(cur_token.text) != TOK_IDENT) diag_msg_at_token(MSG_KEYWORD_EXPECTED, cur_token.text);
    else diag_report_internal(msg_text(MSG_UNKNOWN_KEYWORD_INTERNAL));
    return false;
}
