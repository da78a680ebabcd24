// The "expected" reporters: the parsers' expect-or-report helpers on the current token.
// Each reads the next token when the current one is the expected one and otherwise
// reports message 336 at the current token; the bool result says which happened. (A name
// expected of a given kind is looked up in the symbol table: sym_expect_typed.)
#pragma once

#include "front/lex.h"

// If the current token has `code`, reads the next; otherwise "<what> expected".
bool expect_text(const char* what, int code);
// expect_text with "<what> identifier" and the identifier token.
bool expect_identifier(const char* what);
// Punctuation: a missing token is reported as its character in apostrophes, "'(' expected".
bool expect_token(int code);
inline bool expect_lparen() { return expect_token(TOK_LPAREN); }
inline bool expect_rparen() { return expect_token(TOK_RPAREN); }
inline bool expect_lbracket() { return expect_token(TOK_LBRACKET); }
inline bool expect_rbracket() { return expect_token(TOK_RBRACKET); }
inline bool expect_comma() { return expect_token(TOK_COMMA); }
inline bool expect_assign() { return expect_token(TOK_ASSIGN); }
// A keyword: a missing one is reported as "'<keyword>' keyword expected" with the
// expected keyword's spelling; a code that is no keyword is an internal error.
bool expect_keyword(int code);
