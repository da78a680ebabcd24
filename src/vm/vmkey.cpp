// Key literals for ardrun: the words (modifier words, the Grey and KeyPad prefixes, the
// shifted characters, the named keys) are read by base/keytext, which the compiler reads
// them by too; a key given as a number is read here, since the lexer's reading of numbers
// lies in a layer above the machine.
#include "vm/vmkey.h"

#include <string_view>

#include "base/keytext.h"

namespace {

int lower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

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
    KeyText t = keytext_read(text);
    if (t.word.empty()) return KEY_NONE;
    int32_t code = t.code;
    if (t.number) {
        if (!parse_number(t.word, &code)) return KEY_NONE;
        code &= KEY_NONE;
    }
    if (t.further) return KEY_NONE;
    return code;
}
