// The "chrset" and "tabset" text parsers: which bits a text sets, and which texts are
// refused (the set then holds what was decoded before the fault, never more than 32 bytes).
#include <gtest/gtest.h>

#include <string>

#include "front/lex.h"

namespace {

// The members of a set as a list of ranges, "97-99 120".
std::string members(const uint8_t set[CHAR_SET_BYTES]) {
    std::string out;
    for (int c = 0; c < 256; c++) {
        if (!(set[c / 8] & (1 << (c % 8)))) continue;
        int last = c;
        while (last + 1 < 256 && (set[(last + 1) / 8] & (1 << ((last + 1) % 8)))) last++;
        if (!out.empty()) out += " ";
        out += std::to_string(c);
        if (last != c) out += "-" + std::to_string(last);
        c = last;
    }
    return out;
}

struct SetCase {
    const char* text;
    bool valid;
    const char* members;
};

TEST(CharSet, Texts) {
    const SetCase cases[] = {
        {"a-c", true, "97-99"},
        {"~\\d000-\\d031", true, "32-255"},
        {"c-a", false, ""},
        {"", true, ""},
        {"~", true, "0-255"},
        {"xa-b", true, "97-98 120"},
        {"a-", true, "45 97"},              // a final "-" is an item
        {"-a", true, "45 97"},
        {"a\\-c", true, "45 97 99"},        // an escaped "-" makes no range
        {"\\\\", true, "92"},
        {"\\a\\B\\t\\N\\v\\f\\r", true, "7-13"},
        {"\\x41\\X7a\\o101\\O060\\d048\\D255", true, "48 65 122 255"},
        {"\\q\\\"", true, "34 113"},         // any other escaped character is itself
        {"\\x4", false, ""},                 // too few digits
        {"ab\\x4g", false, "97-98"},         // what came before the fault stays
        {"\\o8", false, ""},
        {"\\d300", false, ""},               // outside the set
        {"\\d256-\\d257", false, ""},
        {"abc\\", false, "97-99"},           // a lone final backslash
        {"~a-z", true, "0-96 123-255"},
        {"\\t-\\r", true, "9-13"},
        {"a-\\x61", true, "97"},
        {"z-\\x61", false, ""},
    };
    for (const SetCase& c : cases) {
        uint8_t set[CHAR_SET_BYTES + 1];
        set[CHAR_SET_BYTES] = 0xA5;  // a guard byte past the set
        EXPECT_EQ(lex_parse_char_set_text(c.text, set), c.valid) << c.text;
        EXPECT_EQ(members(set), c.members) << c.text;
        EXPECT_EQ(set[CHAR_SET_BYTES], 0xA5) << c.text;
    }
}

TEST(CharSet, BitLayout) {
    uint8_t set[CHAR_SET_BYTES];
    ASSERT_TRUE(lex_parse_char_set_text("\\d000\\d009\\d255", set));
    EXPECT_EQ(set[0], 0x01);
    EXPECT_EQ(set[1], 0x02);   // bit n is bit n mod 8 of byte n div 8
    EXPECT_EQ(set[31], 0x80);
}

TEST(TabSet, Texts) {
    const SetCase cases[] = {
        {"4 8 12", true, "4 8 12"},
        {"0", false, ""},
        {"", true, ""},
        {"  1   255 ", true, "1 255"},
        {"256", false, ""},
        {"4 8 999999999999", false, "4 8"},
        {"4,8", false, "4"},
        {"4 x", false, "4"},
        {"-4", false, ""},
        {"004 0010", true, "4 10"},
    };
    for (const SetCase& c : cases) {
        uint8_t set[CHAR_SET_BYTES];
        EXPECT_EQ(lex_parse_tab_set_text(c.text, set), c.valid) << c.text;
        EXPECT_EQ(members(set), c.members) << c.text;
    }
}

}  // namespace
