// Key texts: the code of a key literal's text (the words between the angle brackets) and
// the name of a code, by the words of tables/keycodes.h. The compiler's key literals, the
// reader's listings, ardrun's --key and the generated pages and grammars all go through
// here; what to report about a text that names no key stays with each caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/keycodes.h"

// What the words of a key literal's text say.
struct KeyText {
    int32_t code;           // the key word's code with its modifiers; KEY_NONE for an unknown
                            // word, and for a number (whose rules are the caller's)
    std::string_view word;  // the key word, or the number's text; empty: the text has no word
    bool number;            // the first word is a number: a digit and at least one more character
    bool modifier;          // a modifier word stood before the key word
    bool further;           // a word follows the key word
};

// text = [modifier] key [further words]  |  number [further words]
// Words are split at blanks and tabs; a modifier word alone is the key of that name.
KeyText keytext_read(std::string_view text);

// Writes the name of a key code into buffer (KEY_NAME_MAX bytes); false when the code has
// no name (the buffer then holds "0x" and the code in hexadecimal).
bool keytext_name(int32_t code, char* buffer);
// The text of a key sequence as prompts and menus show it: each key's modifier number as one
// byte, then its name without modifiers; a blank before the second key (second 0: none).
// Empty when a key has no name. Returns the length.
int keytext_sequence(int32_t first, int32_t second, char* buffer);
