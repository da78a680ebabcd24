// Key codes: the editor's 16-bit numbering of keys (a character or a named key, grey and
// keypad variants, the modifiers in bits 8-10), which key tables, key literals, compiled
// files and the editor share, and the room a key's name takes.
#pragma once

#include <cstdint>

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
