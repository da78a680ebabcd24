// Key codes for the machine and its tool: the name of a key code (what KeyName returns at
// run time, the same text the compiler folds a constant keyname() to) and the code of a
// key literal's text (ardrun --key). Built on the key-name table tables/keynames.def.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t VMKEY_NONE = 0xFFFF;   // no key: an unknown or empty key text

// The name of a key code ("Ctrl F11", "Grey*", "A"); false when the code has none, and
// `name` then holds "0x" and the code in hexadecimal.
bool vmkey_name(int32_t code, std::string* name);

// The key code of a key literal's text, the characters between the angle brackets
// ("Ctrl F11", "Shift a", "0x1070"); VMKEY_NONE when it names no key.
int32_t vmkey_parse(const std::string& text);
