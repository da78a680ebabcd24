// The lexer: turns the bytes of the current source (read through the files module's
// source reader) into one current token, `cur_token` (base/token.h), on demand of the
// parsers; it starts reading each source the source stack opens. Also the raw readers (key
// literals, "$" lines, list-file lines), the numeric-literal reader used by the whole
// program and the character-set and tab-set text parsers.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/token.h"

inline constexpr int KEYWORD_COUNT = 66;       // entries of keywords.def

// ---- Token limits ----

inline constexpr int IDENT_MAX = 64;         // identifiers keep their first 64 characters
inline constexpr int NUMBER_WORD_MAX = 33;   // characters of a number token that are kept
inline constexpr int STRING_LITERAL_MAX = 1023;  // storing one more is "String not terminated"
inline constexpr int CHAR_EOF = 256;         // `cur_char` at the end of a file
inline constexpr int NUMBER_NO_LIMIT = 0;    // `lex_parse_number` reads the whole text

// ---- Lexer state ----

enum PushBackState {
    PUSH_BACK_NONE = 0,     // tokens come from the source
    PUSH_BACK_SAVED = 1,    // `saved_token` is delivered next
    PUSH_BACK_INSERT = 2,   // the inserted number 1 is delivered next
};

struct LexState {
    Token saved_token;       // the token after the inserted one (`lex_push_back_one`)
    int push_back_state;     // PushBackState
    bool skipping;           // a false conditional block is skipped: no lexical errors
    bool report_unknown;     // unknown _NAME_ words and invalid characters are reported
    int number_used;         // characters used by the last `lex_parse_number`
    struct HashTable* keywords;  // words added to the fixed keywords (lex_add_keyword), or null
    uintptr_t stack_limit;   // a token read with the stack below this address ends the run:
                             // lex_init's frame less the stack budget (0: none is reachable)
    bool general_scan_only;  // tests: every token through the general scanners, none read
                             // straight from the block buffer (lex_init clears it)
    int32_t debug_file;      // lex_hooks.debug_file() as last asked
    bool debug_file_known;   // no source was opened or ended since it was asked
};

// Nesting in the source is compiled by recursion, one level per token at least; past this
// much stack (or half the process's stack, if less) the run ends with "Out of Memory".
inline constexpr size_t LEX_STACK_BUDGET_MAX = 4u << 20;

extern LexState lex_state;

// Each token carries the debugger's number of its source file (`file_record`), which the
// macro debugger information in the output layer keeps; the lexer asks it through this,
// which the driver fills at start-up. The number changes only when a source is opened or
// ends, which the lexer itself asks for: it asks again after each (and after lex_init).
struct LexHooks {
    int32_t (*debug_file)();   // the number of the file being read, 0 before any
};
extern LexHooks lex_hooks;

// Resets the lexer state and the current token (the keyword table is kept); the stack
// depth of the caller is where the parsers' stack budget starts.
void lex_init();
// Forgets the words added to the keywords (start-up); the keyword list itself is a table
// built at compile time.
void lex_load_keywords();
// Adds or removes one keyword of the lookup ("defined" around a "#if" condition).
void lex_add_keyword(const char* text, int code);
void lex_remove_keyword(const char* text);
// The token code of a word that is a keyword, or TOK_IDENT.
int lex_keyword_code(const char* word);

// Switch the suppression of lexical errors; each returns the previous setting.
bool lex_set_skipping(bool on);
bool lex_set_report_unknown(bool on);

// ---- Reading ----

// Reads the next token into `cur_token` and returns its code.
int lex_next_token();
// Opens a source on the source stack (file_open_source) and reads its first character;
// the current token's position moves to its start. False when it cannot be opened.
bool lex_open_source(int column, int line, int file_index, const char* path);
// Settles the main source's name, opens it and reads its first character.
void lex_open_main_source();
// Advances the reader's current character by one through the source reader.
void lex_read_char();
// The reader's current character (0..255, or CHAR_EOF).
int lex_current_char();
// At TOK_KEY (or TOK_LE for a name starting with "="): reads the key name raw into a
// TOK_KEY token and consumes the closing ">".
void lex_read_key_literal();
// Drops the current character, then reads the rest of the line (not its end) raw into
// `cur_token.text` (at most 1024 characters).
void lex_read_raw_line();
// Copies raw characters up to the end of the line (at most limit - 1) into buffer, NUL
// terminates it and consumes the line end; returns the number of characters stored.
int lex_read_line_into(int limit, char* buffer);
// Reads letters, digits and underscores into `cur_token` as a TOK_IDENT (at most limit
// stored; the rest consumed and dropped).
void lex_read_word(int limit);
// The parser's one-token insertion: the current token becomes ":", then the next
// `lex_next_token` delivers the number 1 and the one after it the token now current.
void lex_push_back_one();

// ---- Numbers and sets ----

// Reads a number in the radix (0: automatic: "0x" prefix, "h" or "b" suffix) from the
// start of text, stopping after `limit` characters when limit is not NUMBER_NO_LIMIT.
// Sets `lex_state.number_used`.
int32_t lex_parse_number(int radix, std::string_view text, int limit = NUMBER_NO_LIMIT);
// The automatic-radix number of a whole text; "invalid number" (unless skipping) at the
// current token when not every character is part of it.
int32_t lex_parse_number_text(std::string_view text);

inline constexpr int CHAR_SET_BYTES = 32;  // a 256-bit set: bit n is bit n%8 of byte n/8

// Decodes a "chrset" text into set; false for an invalid text (the set holds what was
// decoded before the fault). The caller reports "Invalid Character Set".
bool lex_parse_char_set_text(std::string_view text, uint8_t set[CHAR_SET_BYTES]);
// Decodes a "tabset" text (decimal numbers 1..255 separated by blanks); false for an
// invalid text. The caller reports "Invalid Tab Set".
bool lex_parse_tab_set_text(std::string_view text, uint8_t set[CHAR_SET_BYTES]);
