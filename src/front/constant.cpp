// The editor-constant table and its lookup. The lexer calls `constant_lookup` for every
// _NAME_ word; the table is scanned in order, lengths compared before names.
#include "front/constant.h"

#include <cstring>

#include "base/fold.h"
#include "front/lex.h"

const ConstantEntry constant_table[CONSTANT_COUNT] = {
#define CONST(name, value) {sizeof(name) - 1, name, value},
#include "tables/constants.def"
#undef CONST
};

const uint16_t constant_count = CONSTANT_COUNT;

static constexpr int count_constants() {
    int n = 0;
#define CONST(name, value) ++n;
#include "tables/constants.def"
#undef CONST
    return n;
}
static_assert(count_constants() == CONSTANT_COUNT, "constants.def holds every constant");

// Matches the same length and then the same folded bytes.
static bool name_matches(const ConstantEntry& e, const char* name, int length) {
    if (e.length != length) return false;
    for (int i = 0; i < length; i++)
        if (fold_upper(static_cast<unsigned char>(e.name[i])) !=
            fold_upper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool constant_lookup(std::string_view word, int32_t* value) {
    // A word is at most an identifier long, so the copy without underscores fits.
    char name[IDENT_MAX + 1];
    int length = 0;
    for (char c : word) {
        if (c == '_') continue;
        if (length == IDENT_MAX) break;
        name[length++] = c;
    }
    for (int i = 0; i < constant_count; i++) {
        if (name_matches(constant_table[i], name, length)) {
            *value = constant_table[i].value;
            return true;
        }
    }
    *value = 0;
    return false;
}
