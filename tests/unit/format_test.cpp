// format_message: every conversion, the 16- and 32-bit number forms, widths with their
// padding and "*" overflow, and the texts the program formats with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diag.h"

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

std::string run(const FormatCase& c) {
    return format_message_list(c.format, c.args.data(), int(c.args.size()));
}

class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { diag_init(); }
};

TEST_F(FormatTest, Conversions) {
    const FormatCase cases[] = {
        {"plain text", {}, "plain text"},
        {"%s", {"abc"}, "abc"},
        {"'%fs'", {"Name"}, "'Name'"},
        {"%c%c", {int32_t('A'), "bc"}, "Ab"},
        {"%d", {int32_t(70000)}, "4464"},           // low 16 bits
        {"%i", {int32_t(32768)}, "-32768"},         // signed 16 bits
        {"%d", {int32_t(65535)}, "-1"},
        {"%d", {int32_t(-123)}, "-123"},
        {"%x", {int32_t(26)}, "1a"},
        {"%x", {int32_t(0x8000)}, "ffff8000"},      // sign-extended to 32 bits
        {"%x", {int32_t(0x18000)}, "ffff8000"},
        {"%x", {int32_t(0x7fff)}, "7fff"},
        {"%ld", {int32_t(-1)}, "-1"},
        {"%ld", {int32_t(70000)}, "70000"},
        {"%li", {int32_t(INT32_MIN)}, "-2147483648"},
        {"%lx", {int32_t(-1)}, "ffffffff"},         // unsigned
        {"%lx", {int32_t(0x12345)}, "12345"},
        {"%lq%d", {int32_t(5)}, "q5"},              // "l" + other: the character, no argument
        {"%f", {"unused"}, "%f"},                   // "f" without "s": copied
        {"%fd%s", {"x"}, "%fdx"},
        {"100%% %y", {}, "100% y"},                 // any other character is copied
        {"[%d];\r\n", {int32_t(12)}, "[12];\r\n"},
        {"Undefined Fixup  Origin: %d   Destination: %d", {int32_t(3), int32_t(-7)},
         "Undefined Fixup  Origin: 3   Destination: -7"},
        {"Cannot %s '%s'", {"open", "a.s"}, "Cannot open 'a.s'"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(run(c), c.expected) << "format " << c.format;
}

TEST_F(FormatTest, Widths) {
    const FormatCase cases[] = {
        {"%04x", {int32_t(26)}, "001a"},
        {"%4x|", {int32_t(26)}, "  1a|"},
        {"%-5d|", {int32_t(42)}, "42   |"},          // left-justified
        {"%-5s|", {"ab"}, "ab   |"},
        {"%5d", {int32_t(-42)}, "  -42"},
        {"%05d", {int32_t(42)}, "00042"},
        {"%5s", {"abcdef"}, "*****"},               // too long: width asterisks
        {"%5s", {"abcde"}, "abcde"},
        {"%3x", {int32_t(0x1234)}, "***"},
        {"%-3s|", {"abcd"}, "***|"},
        {"%4x", {int32_t(0x8000)}, "****"},
        {"%8x", {int32_t(0x8000)}, "ffff8000"},
        {"%4x%4lx%4lx%fs", {int32_t(1), int32_t(0x20), int32_t(0x300), "name"},
         "   1  20 300name"},
        {"%2x%8x%4x%4x%fs", {int32_t(2), int32_t(0x1234), int32_t(5), int32_t(6), "f.s"},
         " 2    1234   5   6f.s"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(run(c), c.expected) << "format " << c.format;
}

// Missing arguments, mismatched kinds and a format cut short never read past the end.
TEST_F(FormatTest, DefensiveArguments) {
    const FormatCase cases[] = {
        {"a%sb%dc", {}, "ab0c"},
        {"%s", {int32_t(-5)}, "-5"},
        {"%d", {"text"}, "0"},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"end%", {}, "end"},
        {"end%5", {}, "end"},
        {"end%l", {}, "end"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(run(c), c.expected) << "format " << c.format;
}

// The result is kept whole however long it gets, and a previous result may be an argument.
TEST_F(FormatTest, LongTextsAndReuse) {
    std::string name(300, 'n');
    std::string expected = "Error opening file '" + name + "'";
    EXPECT_EQ(std::string(format_message("Error opening file '%s'", name.c_str())), expected);

    const char* first = format_message("%s-%d", "abc", 1);
    EXPECT_STREQ(format_message("[%s|%s]", first, first), "[abc-1|abc-1]");
    std::string big(500, 'b');
    const char* grown = format_message("%s", big.c_str());
    EXPECT_EQ(std::string(format_message("%s!", grown)), big + "!");
}

}  // namespace
