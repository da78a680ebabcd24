// The key code of a key literal's text, for ardrun --key '<Ctrl F11>': the rules the
// compiler reads key literals by, on the key-name table tables/keynames.def. (Key names,
// the other way, are the reader's: reader_key_name.)
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t VMKEY_NONE = 0xFFFF;   // no key: an unknown or empty key text

// The key code of a key literal's text, the characters between the angle brackets
// ("Ctrl F11", "Shift a", "0x1070"); VMKEY_NONE when it names no key.
int32_t vmkey_parse(const std::string& text);
