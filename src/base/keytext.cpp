// Key texts both ways, on the key-name table, the modifier words and the shifted characters
// of tables/keycodes.h: reading the words of a key literal into a code, and naming a code
// (alone, or as the prompt text of a key sequence).
#include "base/keytext.h"

#include <cstdio>
#include <cstring>

#include "base/fold.h"

namespace {

constexpr int32_t SHIFT_ALONE = KEY_SHIFT >> KEY_MODIFIER_SHIFT;       // modifier number 1
constexpr int32_t CTRL_OR_ALT = (KEY_CTRL | KEY_ALT) >> KEY_MODIFIER_SHIFT;
constexpr int32_t ALT_KEY_WITH_ALT = KEY_NAMED | KEY_ALT | 18;          // <Alt>, named "Alt"
constexpr int32_t SHIFT_KEY_WITH_SHIFT = KEY_NAMED | KEY_SHIFT | 16;    // <Shift>, named "Shift"
constexpr int32_t KEY_BREAK_NUMBER = 0;                                 // named key 0: "Break"

bool is_letter(int c) { return fold_lower(c) != fold_upper(c); }

bool equal_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (fold_upper(uint8_t(a[i])) != fold_upper(uint8_t(b[i]))) return false;
    return true;
}

bool starts_no_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equal_no_case(text.substr(0, prefix.size()), prefix);
}

// The entry of a key-name number, or null (numbers outside both runs).
const KeyNameEntry* entry_of(int32_t number) {
    if (number >= 1 && number <= 47) return &key_name_table[number - 1];
    if (number >= 91 && number <= 145) return &key_name_table[number - 91 + 47];
    return nullptr;
}

// The entry named `name` (case-insensitive; empty names never match).
const KeyNameEntry* entry_named(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const KeyNameEntry& e : key_name_table)
        if (equal_no_case(name, e.name)) return &e;
    return nullptr;
}

// The modifier number of a modifier word, 0 for any other word.
int32_t modifier_number(std::string_view word) {
    for (int32_t m = 1; m < 8; m++)
        if (equal_no_case(word, key_modifier_words[m])) return m;
    return 0;
}

// ---- Reading ----

// The next word of the rest of a text (words are split at blanks and tabs); the rest then
// starts after it.
bool next_word(std::string_view* rest, std::string_view* word) {
    size_t i = 0;
    while (i < rest->size() && ((*rest)[i] == ' ' || (*rest)[i] == '\t')) i++;
    size_t start = i;
    while (i < rest->size() && (*rest)[i] != ' ' && (*rest)[i] != '\t') i++;
    *word = rest->substr(start, i - start);
    rest->remove_prefix(i);
    return !word->empty();
}

// A one-character key: Ctrl and Alt take the lower case; Shift alone turns a letter or a
// character of the shifted pairs into the shifted character and is then dropped.
int32_t character_code(int32_t modifiers, int c) {
    if (modifiers & CTRL_OR_ALT) {
        c = fold_lower(c);
    } else if (modifiers == SHIFT_ALONE) {
        size_t at = key_shifted_pairs.find(char(c));
        if (is_letter(c)) {
            return fold_upper(c);
        } else if (at != std::string_view::npos && at % 2 == 0) {
            return uint8_t(key_shifted_pairs[at + 1]);
        }
    }
    return c | modifiers << KEY_MODIFIER_SHIFT;
}

// The key code of a key word with its modifiers; KEY_NONE for an unknown word.
int32_t word_code(int32_t modifiers, std::string_view word) {
    if (word.empty()) return KEY_NONE;
    if (word.size() == 1) return character_code(modifiers, uint8_t(word[0]));
    int32_t prefix = KEY_PREFIX_NONE;
    if (starts_no_case(word, "Grey")) {
        prefix = KEY_PREFIX_GREY;
        word.remove_prefix(4);
    } else if (starts_no_case(word, "KeyPad")) {
        prefix = KEY_PREFIX_KEYPAD;
        word.remove_prefix(6);
    }
    const KeyNameEntry* e = entry_named(word);
    if (!e) return KEY_NONE;
    int32_t prefix_bits = 0;
    if (prefix != KEY_PREFIX_NONE) {
        if (!(e->prefix & prefix)) return KEY_NONE;
        prefix_bits = e->prefix;
    }
    int32_t modifier_bits = modifiers << KEY_MODIFIER_SHIFT;
    if (e->name[1] == '\0') return uint8_t(e->name[0]) | modifier_bits | prefix_bits;
    if (e->number == KEY_SPACEBAR) return character_code(modifiers, KEY_SPACEBAR);
    return e->number | modifier_bits | prefix_bits | KEY_NAMED;
}

// ---- Naming ----

struct NameBuilder {
    char* buffer;
    int length;
    void add(const char* text) {
        for (; *text && length < KEY_NAME_MAX - 1; text++) buffer[length++] = *text;
        buffer[length] = '\0';
    }
    void add_char(int c) {
        if (length < KEY_NAME_MAX - 1) buffer[length++] = char(c);
        buffer[length] = '\0';
    }
};

// One key of a sequence text: its modifier number as a byte, then its bare name.
bool sequence_part(int32_t code, NameBuilder* out) {
    char name[KEY_NAME_MAX];
    if (!keytext_name(code & ~KEY_MODIFIERS, name)) return false;
    int32_t modifiers = (code & KEY_MODIFIERS) >> KEY_MODIFIER_SHIFT;
    if (modifiers) out->add_char(modifiers);
    if (name[0] && !name[1]) name[0] = char(fold_upper(uint8_t(name[0])));
    out->add(name);
    return true;
}

// Ctrl and nothing else, with a letter: the second of two such keys is shown bare.
bool ctrl_letter(int32_t code) {
    return (code >> KEY_MODIFIER_SHIFT) == (KEY_CTRL >> KEY_MODIFIER_SHIFT) &&
           is_letter(code & KEY_CHAR_MASK);
}

}  // namespace

KeyText keytext_read(std::string_view text) {
    KeyText t{KEY_NONE, {}, false, false, false};
    std::string_view rest = text, first;
    if (!next_word(&rest, &first)) return t;
    t.word = first;
    if (first.size() > 1 && first[0] >= '0' && first[0] <= '9') {
        t.number = true;
    } else {
        int32_t modifiers = 0;
        if (std::strchr("caCAsS", first[0])) modifiers = modifier_number(first);
        std::string_view after_modifier = rest, next;
        if (modifiers && next_word(&after_modifier, &next)) {
            t.word = next;
            rest = after_modifier;
            t.modifier = true;
        }
        t.code = word_code(modifiers, t.word);
    }
    std::string_view further;
    t.further = next_word(&rest, &further);
    return t;
}

bool keytext_name(int32_t code, char* buffer) {
    code &= KEY_NONE;
    int32_t c = code;
    if (c == ALT_KEY_WITH_ALT) c &= ~KEY_ALT;
    if (c == SHIFT_KEY_WITH_SHIFT) c &= ~KEY_SHIFT;
    NameBuilder out{buffer, 0};
    buffer[0] = '\0';
    int32_t modifiers = (c & KEY_MODIFIERS) >> KEY_MODIFIER_SHIFT;
    if (modifiers) {
        out.add(key_modifier_words[modifiers]);
        out.add(" ");
    }
    bool named = c & KEY_NAMED;
    int32_t low = c & KEY_CHAR_MASK;
    const KeyNameEntry* e = named || low == KEY_SPACEBAR ? entry_of(low) : nullptr;
    if ((c & KEY_GREY) && (!named || (e && (e->prefix & KEY_PREFIX_GREY))))
        out.add("Grey");
    else if (c & KEY_KEYPAD)
        out.add("KeyPad");
    if (e && e->name[0]) {
        out.add(e->name);
        return true;
    }
    if (!named && low >= ' ') {
        out.add_char(is_letter(low) && out.length > 0 ? fold_upper(low) : low);
        return true;
    }
    if (named && low == KEY_BREAK_NUMBER) {
        out.add("Break");
        return true;
    }
    std::snprintf(buffer, KEY_NAME_MAX, "0x%x", unsigned(code));
    return false;
}

int keytext_sequence(int32_t first, int32_t second, char* buffer) {
    NameBuilder out{buffer, 0};
    buffer[0] = '\0';
    bool ok = sequence_part(first, &out);
    if (ok && second) {
        out.add(" ");
        if (ctrl_letter(first) && ctrl_letter(second))
            out.add_char(fold_upper(second & KEY_CHAR_MASK));
        else
            ok = sequence_part(second, &out);
    }
    if (!ok) {
        buffer[0] = '\0';
        return 0;
    }
    return out.length;
}
