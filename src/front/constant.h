// The editor's named constants: the words written _NAME_ in a source, which the lexer
// turns into number tokens. The table (tables/constants.def) is searched in its order
// and the first entry whose name matches gives the value.
#pragma once

#include <cstdint>
#include <string_view>

struct ConstantEntry {
    uint8_t length;    // characters of `name`
    const char* name;  // lower case, without underscores
    int32_t value;
};

inline constexpr int CONSTANT_COUNT = 410;

extern const ConstantEntry constant_table[CONSTANT_COUNT];
extern const uint16_t constant_count;  // the entry count stored with the table

// Looks up a word whose first and last characters are "_": every underscore is dropped
// and the rest compared case-insensitively, entry by entry. Returns whether it was found;
// *value is the constant's value, or 0 for an unknown word.
bool constant_lookup(std::string_view word, int32_t* value);
