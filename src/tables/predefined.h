// The named constants every compilation starts with (predefined.def), as data: the symbol
// table enters them into the global scope in this order; the generated pages and grammars
// list them.
#pragma once

#include <cstdint>

struct PredefinedConstant {
    const char* name;
    int32_t type;   // the type word: 17 boolean, 18 integer (TYPE_BOOLEAN, TYPE_INTEGER)
    int32_t value;
};

inline constexpr PredefinedConstant predefined_constants[] = {
#define PREDEF(name, type, value) {name, type, value},
#include "tables/predefined.def"
#undef PREDEF
};
inline constexpr int PREDEFINED_COUNT = sizeof predefined_constants / sizeof predefined_constants[0];
static_assert(PREDEFINED_COUNT == 14);
