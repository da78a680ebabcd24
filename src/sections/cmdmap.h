// Command maps: `cmdmap` Name, its header words (handlers, flags, a key definition) and its
// entries `[Command]` with the code that replaces that editor command, `end` [Name]. The
// handlers and entry bodies go into the code image, followed by the command-map record.
#pragma once

#include <cstdint>

inline constexpr int32_t CMDMAP_ENTRIES_MAX = 64;    // entries one command map can hold
inline constexpr int32_t CMDMAP_HEADER_WORDS = 7;    // default .. keydef
inline constexpr int32_t CMDMAP_HEADER_BYTES = 16;   // the count and the seven words
inline constexpr int32_t CMDMAP_NO_OFFSET = 0xFFFF;  // a header word without its handler
inline constexpr int32_t CMDMAP_COMMAND_LIMIT = 256; // entries name one-byte commands

// The section at its `cmdmap` keyword (called by the top-level loop).
void cmdmap_section();
// The command named by the current token (a built-in command numbered below 256; otherwise
// "Unknown command" and 0); reads the name.
int32_t cmdmap_command();
