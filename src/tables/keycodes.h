// Key codes: the editor's 16-bit numbering of keys (a character or a named key, grey and
// keypad variants, the modifiers in bits 8-10), which key tables, key literals, compiled
// files and the editor share, the room a key's name takes, and the words keys are written
// with: the key-name table (keynames.def), the modifier words and the shifted characters.
// base/keytext reads and writes key texts by them.
#pragma once

#include <cstdint>
#include <string_view>

// ---- Key codes ----
inline constexpr int32_t KEY_NONE = 0xFFFF;       // no key: an unknown or empty key name
inline constexpr int32_t KEY_SHIFT = 0x0100;
inline constexpr int32_t KEY_CTRL = 0x0200;
inline constexpr int32_t KEY_ALT = 0x0400;
inline constexpr int32_t KEY_MODIFIERS = 0x0700;  // modifier number 1..7 in bits 8-10
inline constexpr int KEY_MODIFIER_SHIFT = 8;
inline constexpr int32_t KEY_NAMED = 0x1000;      // bits 0-7 are a key-name number
inline constexpr int32_t KEY_KEYPAD = 0x2000;
inline constexpr int32_t KEY_GREY = 0x8000;
inline constexpr int32_t KEY_CHAR_MASK = 0x00FF;
inline constexpr int32_t KEY_HELP_LINE = 0x100E;  // the named key HelpLine, modifiers aside
inline constexpr int32_t KEY_SPACEBAR = 32;       // the key-name entry that is a character

// Prefixes a key-name entry allows before its name.
enum KeyPrefix : int32_t {
    KEY_PREFIX_NONE = 0,
    KEY_PREFIX_GREY = KEY_GREY,
    KEY_PREFIX_KEYPAD = KEY_KEYPAD,
};

// A key name or sequence text fits: modifier word, prefix, the longest table name, twice.
inline constexpr int KEY_NAME_MAX = 64;

// ---- The words of key texts ----

// An entry of the key-name table.
struct KeyNameEntry {
    int32_t number;    // bits 0-7 of a named key's code
    const char* name;  // empty: the number has no name
    int32_t prefix;    // KEY_PREFIX_* the name may carry
};

inline constexpr KeyNameEntry key_name_table[] = {
#define KEYNAME(number, name, prefix) {number, name, prefix},
#include "tables/keynames.def"
#undef KEYNAME
};
inline constexpr int KEY_NAME_COUNT = sizeof key_name_table / sizeof key_name_table[0];
static_assert(KEY_NAME_COUNT == 102, "two runs: 1 to 47 and 91 to 145");
static_assert(key_name_table[0].number == 1 && key_name_table[46].number == 47 &&
              key_name_table[47].number == 91 && key_name_table[101].number == 145);

// Modifier words by the modifier number in bits 8-10.
inline constexpr const char* key_modifier_words[8] = {
    "", "Shift", "Ctrl", "CtrlShift", "Alt", "AltShift", "CtrlAlt", "CtrlAltShift",
};

// Unshifted and shifted characters pairwise: Shift with the first gives the second.
inline constexpr std::string_view key_shifted_pairs = "`~1!2@3#4$5%6^7&8*9(0)-_=+\\|[{]};:'\",<.>/?";
static_assert(key_shifted_pairs.size() == 42);
