// The lexer: character classes, the scanners, the raw readers, the number reader and the
// set-text parsers. Characters come from the files module's source reader.
#include "front/lex.h"

static_assert(TOK_COMMA == TOK_OPERATOR_COUNT - 1, "operators are the codes 0..26");
static_assert(TOK_BY == 28 && TOK_STRING == 70 && TOK_PROTECTED == 86,
              "keywords take 28..86");

// ---- Case helpers ----

int fold_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int fold_upper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

int compare_no_case(const char* a, const char* b) {
    for (;; a++, b++) {
        int ca = fold_upper(static_cast<unsigned char>(*a));
        int cb = fold_upper(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
}
