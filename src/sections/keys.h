// Key assignments: a key or a two-key sequence at the start of a line and the body that runs
// when it is pressed, compiled with the statement machinery (or, for a help-line key, a
// string), and the value rule by which key tables, command maps and menus store a body.
#pragma once

#include <cstdint>

// What a body of code is stored as, and the bytes of it that stay in the code image.
struct KeysValue {
    int32_t value;   // a command number, a procedure address + 256, or the body start + 256
    int32_t length;  // bytes that stay (0: the body was removed, its value says it all)
};

// One key assignment; the current token is the key literal that begins it. Used at top level
// and inside key definitions (the current key table receives it).
void keys_assignment();

// The value rule of a finished body: a lone one-byte built-in command gives its number and
// a lone call of a compiled procedure gives its address + 256, and those bodies are removed
// from the code image (with their fixups); any other body stays and gives its start + 256.
KeysValue keys_body_value(int32_t start, int32_t length);
