// The key code of a key literal's text, for ardrun --key '<Ctrl F11>': the words of the
// text by base/keytext, as the compiler reads them, and a key given as a number by the
// machine's own reading of numbers.
#pragma once

#include <cstdint>
#include <string>

#include "tables/keycodes.h"

// The key code of a key literal's text, the characters between the angle brackets
// ("Ctrl F11", "Shift a", "0x1070"); KEY_NONE when it names no key.
int32_t vmkey_parse(const std::string& text);
