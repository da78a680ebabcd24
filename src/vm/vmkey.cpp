// Key literals by the rules the compiler reads them with: the modifier words, the Grey and
// KeyPad prefixes, the shifted characters, the named keys of tables/keynames.def, a key
// given as a number. The machine cannot use the compiler's key module (it lies in a higher
// layer), and the reader only names keys, so the rules of reading one are stated here.
#include "vm/vmkey.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int32_t KEY_PREFIX_NONE = 0;
constexpr int32_t KEY_PREFIX_GREY = 0x8000;
constexpr int32_t KEY_PREFIX_KEYPAD = 0x2000;
constexpr int32_t kShift = 0x0100, kCtrl = 0x0200, kAlt = 0x0400;
constexpr int kModifierShift = 8;
constexpr int32_t kNamed = 0x1000;
constexpr int32_t kSpacebar = 32;

struct KeyNameEntry {
    int32_t number;
    const char* name;
    int32_t prefix;
};

constexpr KeyNameEntry kNames[] = {
#define KEYNAME(number, name, prefix) {number, name, prefix},
#include "tables/keynames.def"
#undef KEYNAME
};

constexpr const char* kModifierWords[8] = {
    "", "Shift", "Ctrl", "CtrlShift", "Alt", "AltShift", "CtrlAlt", "CtrlAltShift",
};

constexpr std::string_view kShiftedPairs = "`~1!2@3#4$5%6^7&8*9(0)-_=+\\|[{]};:'\",<.>/?";

int lower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
int upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
bool is_letter(int c) { return lower(c) != upper(c); }

bool equal_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(uint8_t(a[i])) != upper(uint8_t(b[i]))) return false;
    return true;
}

const KeyNameEntry* entry_named(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const KeyNameEntry& e : kNames)
        if (equal_no_case(name, e.name)) return &e;
    return nullptr;
}

int32_t character_code(int32_t modifiers, int c) {
    if (modifiers & ((kCtrl | kAlt) >> kModifierShift)) {
        c = lower(c);
    } else if (modifiers == (kShift >> kModifierShift)) {
        size_t at = kShiftedPairs.find(char(c));
        if (is_letter(c)) return upper(c);
        if (at != std::string_view::npos && at % 2 == 0) return uint8_t(kShiftedPairs[at + 1]);
    }
    return c | modifiers << kModifierShift;
}

int32_t word_code(int32_t modifiers, std::string_view word) {
    if (word.empty()) return VMKEY_NONE;
    if (word.size() == 1) return character_code(modifiers, uint8_t(word[0]));
    int32_t prefix = KEY_PREFIX_NONE;
    if (word.size() >= 4 && equal_no_case(word.substr(0, 4), "Grey")) {
        prefix = KEY_PREFIX_GREY;
        word.remove_prefix(4);
    } else if (word.size() >= 6 && equal_no_case(word.substr(0, 6), "KeyPad")) {
        prefix = KEY_PREFIX_KEYPAD;
        word.remove_prefix(6);
    }
    const KeyNameEntry* e = entry_named(word);
    if (e == nullptr) return VMKEY_NONE;
    int32_t prefix_bits = 0;
    if (prefix != KEY_PREFIX_NONE) {
        if (!(e->prefix & prefix)) return VMKEY_NONE;
        prefix_bits = e->prefix;
    }
    int32_t modifier_bits = modifiers << kModifierShift;
    if (e->name[1] == '\0') return uint8_t(e->name[0]) | modifier_bits | prefix_bits;
    if (e->number == kSpacebar) return character_code(modifiers, kSpacebar);
    return e->number | modifier_bits | prefix_bits | kNamed;
}

bool next_word(std::string_view* rest, std::string_view* word) {
    size_t i = 0;
    while (i < rest->size() && ((*rest)[i] == ' ' || (*rest)[i] == '\t')) ++i;
    size_t start = i;
    while (i < rest->size() && (*rest)[i] != ' ' && (*rest)[i] != '\t') ++i;
    *word = rest->substr(start, i - start);
    rest->remove_prefix(i);
    return !word->empty();
}

// A number as key literals and the compiler's numbers are written: decimal, 0x1F, 1Fh, 101b.
bool parse_number(std::string_view w, int32_t* value) {
    int base = 10;
    if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
        base = 16;
        w.remove_prefix(2);
    } else if (w.size() > 1 && (w.back() == 'h' || w.back() == 'H')) {
        base = 16;
        w.remove_suffix(1);
    } else if (w.size() > 1 && (w.back() == 'b' || w.back() == 'B')) {
        base = 2;
        w.remove_suffix(1);
    }
    if (w.empty()) return false;
    uint32_t v = 0;
    for (char ch : w) {
        int c = lower(uint8_t(ch));
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : 99;
        if (d >= base) return false;
        v = v * uint32_t(base) + uint32_t(d);
    }
    *value = int32_t(v);
    return true;
}

}  // namespace

int32_t vmkey_parse(const std::string& text) {
    std::string_view rest = text, first, next, further;
    if (!next_word(&rest, &first)) return VMKEY_NONE;
    int32_t code;
    if (first.size() > 1 && first[0] >= '0' && first[0] <= '9') {
        if (!parse_number(first, &code)) return VMKEY_NONE;
        code &= VMKEY_NONE;
    } else {
        int32_t modifiers = 0;
        for (int32_t m = 1; m < 8 && std::strchr("caCAsS", first[0]); ++m)
            if (equal_no_case(first, kModifierWords[m])) modifiers = m;
        std::string_view key = first, after = rest;
        if (modifiers && next_word(&after, &next)) {
            key = next;
            rest = after;
        }
        code = word_code(modifiers, key);
    }
    if (next_word(&rest, &further)) return VMKEY_NONE;
    return code;
}
