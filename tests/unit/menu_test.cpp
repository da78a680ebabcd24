// Menu items' hot-key markers: the text that remains, the hot key character (and the upper
// form menu bars keep) and its position in that text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sections/menu.h"

namespace {

struct HotKeyCase {
    const char* written;
    bool menubar;
    const char* text;
    int hot_key;
    int hot_upper;
    int position;
};

const HotKeyCase HOT_KEY_CASES[] = {
    {"&Open", false, "Open", 'o', 0, 1},
    {"Save &As", false, "Save As", 'a', 0, 6},
    {"A&&B", false, "A&B", 0, 0, 0},
    {"&File", true, "File", 'f', 'F', 1},
    {"e&xit", true, "exit", 'x', 'X', 2},
    {"Plain", false, "Plain", 0, 0, 0},
    {"&One &Two", false, "One Two", 't', 0, 5},       // the last marker wins
    {"&A&&B", false, "A&B", 'a', 0, 1},               // "&&" leaves an earlier hot key
    {"Copy \\& paste", false, "Copy & paste", '&', 0, 6},
    {"Back\\slash", false, "Back\\slash", 0, 0, 0},   // a backslash alone is a character
    {"Trail&", false, "Trail&", 0, 0, 0},             // a final "&" marks nothing
    {"&1st", true, "1st", '1', '1', 1},
    {"", false, "", 0, 0, 0},
};

TEST(MenuHotKey, MarkersGiveTextKeyAndPosition) {
    for (const HotKeyCase& c : HOT_KEY_CASES) {
        MenuItem item{};
        item.hot_key = 0xEE;  // stale values must be replaced
        menu_mark_hot_key(c.written, int(std::strlen(c.written)), c.menubar, &item);
        EXPECT_EQ(item.text, c.text) << c.written;
        EXPECT_EQ(item.hot_key, c.hot_key) << c.written;
        EXPECT_EQ(item.hot_upper, c.hot_upper) << c.written;
        EXPECT_EQ(item.hot_position, c.position) << c.written;
    }
}

// A record holds a one-byte text length: a longer text keeps its first 255 characters, and
// a hot key beyond them is no hot key.
TEST(MenuHotKey, LongTextsAreCutToWhatTheLengthByteCounts) {
    std::string written(300, 'x');
    written.replace(10, 2, "&k");
    MenuItem item{};
    menu_mark_hot_key(written.data(), int(written.size()), false, &item);
    EXPECT_EQ(item.text.size(), size_t(MENU_MAX_TEXT));
    EXPECT_EQ(item.hot_key, 'k');
    EXPECT_EQ(item.hot_position, 11);

    written = std::string(280, 'y') + "&z";
    menu_mark_hot_key(written.data(), int(written.size()), false, &item);
    EXPECT_EQ(item.text, std::string(255, 'y'));
    EXPECT_EQ(item.hot_key, 0);
    EXPECT_EQ(item.hot_position, 0);
}

}  // namespace
