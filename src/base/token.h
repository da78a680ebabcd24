// The current token: the one record the lexer fills with each token it reads, and that
// the parsers (its code and text) and the reporters (its position) read. It lives below
// the lexer so that a message can be placed without asking the lexer.
#pragma once

#include <cstdint>

// ---- Token codes ----

enum TokenCode {
#define TOK(name, code, spelling) TOK_##name = code,
#include "tables/tokens.def"
#undef TOK
#define KW(text, name, code) TOK_##name = code,
#define KW_OP(text, name)
#include "tables/keywords.def"
#undef KW
#undef KW_OP
};

inline constexpr int TOK_OPERATOR_COUNT = 27;  // operators are the codes 0..26

// ---- The token record ----

inline constexpr int TOKEN_TEXT_MAX = 1024;  // characters a token's text can hold

struct Token {
    char text[TOKEN_TEXT_MAX + 1];  // NUL-terminated characters of the token
    int32_t length;       // characters in `text` (0 for number tokens)
    int32_t code;         // TokenCode
    int32_t value;        // numeric value of a TOK_NUMBER
    int32_t file;         // file index of the token's first character
    int32_t line;         // line of the first character, from 1
    int32_t column;       // column of the first character, from 1
    int32_t file_record;  // 1-based entry of the source in the debugger file list
    uint32_t text_hash;   // fold_hash of `text` (base/fold.h) while `text_hashed`
    bool text_hashed;     // the text is a word, hashed by the lexer as it read it
};

extern Token cur_token;  // the current token: every parser reads it here
