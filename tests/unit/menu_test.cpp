// Menu items' hot-key markers: the text that remains, the hot key character (and the upper
// form menu bars keep) and its position in that text. The key pass: the key texts it adds
// after the image, the key cells it fills and the widths it raises. The help definition
// whose offset the interface header records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codegen/decl.h"
#include "codegen/fix.h"
#include "compiler_setup.h"
#include "output/out.h"
#include "sections/key.h"
#include "sections/menu.h"
#include "tables/opcodes.h"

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

// ---- The key pass ----
//
// The menus are compiled from a source; the keys are then bound the way key assignments
// bind the bodies they compile (key_assign), and the pass runs on the finished image.

namespace {

using Bytes = std::vector<uint8_t>;

class MenuSectionTest : public CompilerTest {
protected:
    void TearDown() override {
        close_sources();
        menu_init();
        key_init();
        sym_init();
    }

    void compile(const char* text) {
        open_source(text);
        RUN_TRAPPED(compile_top_level());
        ASSERT_EQ(trap_exit_code, -1) << trap_output;
        ASSERT_EQ(diag_state.error_count, 0) << trap_output;
    }

    // Binds a body of these bytes and RET to the key (or two-key sequence) in the
    // current table.
    static void bind(int32_t first, int32_t second, std::initializer_list<int> bytes) {
        int32_t start = code_state.code_pos;
        for (int b : bytes) code_byte(b);
        code_op(OP_RET);
        key_assign(0, 1, 1, KeySequence{first, second, true}, {start, code_state.code_pos - start});
    }

    static int32_t address_of(const char* name) {
        Symbol* s = sym_find_in(&sym_state.global, name);
        return s ? s->address : -1;
    }

    static int word(int32_t at) { return code_read_word(at); }

    // The key cells of a menu record, item by item (-1 for an item without one), found by
    // reading the record as the editor does.
    static std::vector<int32_t> key_cells(int32_t record) {
        const uint8_t* b = code_state.code_buf;
        int flags = word(record + 1), n = b[record + 3];
        int32_t at = record + MENU_HEADER_SIZE;
        at += 1 + b[at];                            // name
        at += 1 + b[at];                            // title
        at += (flags & MENU_BAR) ? 2 * n : n;       // hot keys
        if (flags & MENU_HISTORY_BODY) at += 2;
        std::vector<int32_t> cells;
        for (int i = 0; i < n; i++) {
            uint32_t f = uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
            at += 4;
            if (f & ITEM_FLAGS_BODY) at += 2;
            at += 1;                                // hot key position
            at += 1 + b[at];                        // text
            if (f & ITEM_HAS_HELP) at += 1 + b[at];
            if (f & ITEM_HAS_ARGUMENT) at += 3;
            int32_t cell = -1;
            if (f & ITEM_HAS_COMMAND) {
                at += 2;
                if (flags & MENU_SHOW_KEYS) {
                    cell = at;
                    at += 2;
                }
            }
            cells.push_back(cell);
        }
        return cells;
    }

    // The NUL-terminated text at a code offset.
    static std::string text_at(int32_t at) {
        return std::string(reinterpret_cast<const char*>(code_state.code_buf + at));
    }
};

constexpr int32_t F2 = KEY_NAMED | 0x71, F3 = KEY_NAMED | 0x72;
constexpr int32_t CTRL_K = KEY_CTRL | 'k', CTRL_B = KEY_CTRL | 'b', ALT_X = KEY_ALT | 'x';
constexpr int BEGLINE = 3, ENDLINE = 32, DOWN = 28;

TEST_F(MenuSectionTest, ItemsShowTheKeysTheirCommandsAreBoundTo) {
    compile("proc P()\n  BegLine()\n  EndLine()\nend\n"
            "menu M()\n"
            "  \"&Open\", BegLine()\n"     // a lone command: found by its number
            "  \"&Twice\", Down(3)\n"      // a kept body: found by its bytes
            "  \"&Call\", P()\n"           // a lone call: found by the address + 256
            "  \"&None\", EndLine()\n"     // bound to no key
            "end\n");
    int32_t record = address_of("M");
    ASSERT_GE(record, 0);
    ASSERT_EQ(code_read_byte(record + 4), 7);   // "Twice" and its margin
    bind(F2, 0, {BEGLINE});
    bind(CTRL_K, CTRL_B, {DOWN, DOWN, DOWN});
    bind(ALT_X, 0, {OP_CALL, address_of("P"), 0});
    fix_resolve_absolute();
    int32_t end = code_state.code_pos;
    menu_key_pass();

    std::vector<int32_t> cells = key_cells(record);
    ASSERT_EQ(cells.size(), 4u);
    // The texts follow the image in item order, each with its NUL.
    EXPECT_EQ(word(cells[0]), end);
    EXPECT_EQ(text_at(end), "F2");
    EXPECT_EQ(word(cells[1]), end + 3);
    EXPECT_EQ(text_at(end + 3), "\x02K B");
    EXPECT_EQ(word(cells[2]), end + 8);
    EXPECT_EQ(text_at(end + 8), "\x04X");
    EXPECT_EQ(word(cells[3]), MENU_NO_KEY);
    EXPECT_EQ(code_state.code_pos, end + 11);
    // The widest item with its key: "Twice" (7) + "\2K B" (4) + 3.
    EXPECT_EQ(code_read_byte(record + 4), 14);
}

TEST_F(MenuSectionTest, KeydefOptionSearchesThatTableAndNokeysRegistersNothing) {
    compile("forward keydef K\n"
            "menu M()\n"
            "  keydef = K\n"
            "  width = 30\n"
            "  \"&Begin\", BegLine()\n"
            "  \"&End\", EndLine()\n"
            "end\n"
            "menu Plain()\n"
            "  nokeys\n"
            "  \"&Begin\", BegLine()\n"
            "end\n");
    Symbol* keydef = sym_find_in(&sym_state.global, "K");
    ASSERT_TRUE(keydef);
    bind(F2, 0, {BEGLINE});                   // top level: not what M searches
    key_state.current = &keydef->key_table;
    bind(F3, 0, {ENDLINE});
    key_state.current = &key_state.top_level;
    int32_t end = code_state.code_pos;
    menu_key_pass();

    std::vector<int32_t> cells = key_cells(address_of("M"));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(word(cells[0]), MENU_NO_KEY);
    EXPECT_EQ(word(cells[1]), end);
    EXPECT_EQ(text_at(end), "F3");
    EXPECT_EQ(code_state.code_pos, end + 3);
    EXPECT_EQ(code_read_byte(address_of("M") + 4), 30);  // the width option stays wider
    EXPECT_EQ(key_cells(address_of("Plain")), std::vector<int32_t>{-1});
}

// The help named KeyAssignments (in any letter case) is recorded at its packed text, after
// its header and title, and counts as used.
TEST_F(MenuSectionTest, KeyAssignmentsHelpIsRecordedAtItsPackedText) {
    compile("helpdef Other\n  \"x\"\nend\n"
            "helpdef keyASSIGNMENTS\n  title = \"Keys\"\n  \"F1  help\"\nend\n");
    sym_set_reference_marking(false);  // the lookups below are no uses
    Symbol* help = sym_find_in(&sym_state.global, "KeyAssignments");
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->flags & SYM_REFERENCED);
    EXPECT_FALSE(sym_find_in(&sym_state.global, "Other")->flags & SYM_REFERENCED);
    int32_t text = help->address + MENU_HEADER_SIZE + 1 + 4;
    EXPECT_EQ(out_state.key_assignments, text);
    EXPECT_EQ(code_read_word(text), 1);  // the packed text's entry count
}

}  // namespace
