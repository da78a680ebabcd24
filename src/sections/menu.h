// Menus and menu bars: the option parser (also used by help definitions), the items with
// their hot keys, argument fields, commands, state flags and help texts, the menu record in
// the code image that the editor's menu-call instructions run, and the key pass that adds
// the key of each item's command once everything is compiled. The top-level loop calls
// menu_section; the driver calls menu_key_pass after the absolute references are resolved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Symbol;

// ---- The menu record ----
inline constexpr int MENU_HEADER_SIZE = 10;
inline constexpr uint8_t MENU_RECORD_MARK = 0xF7;  // first byte: the MENUCALLARG opcode
inline constexpr int MENU_MAX_ITEMS = 255;         // the item count is one byte
inline constexpr int MENU_MAX_TEXT = 255;          // texts carry a one-byte length
inline constexpr int MENU_MAX_WIDTH = 255;         // the width is one byte
inline constexpr int MENU_WIDE = 200;              // wider menus draw a note
inline constexpr int32_t MENU_NO_VALUE = 0xFFFF;   // item without a command (yet)
inline constexpr int32_t MENU_NO_BODY = 0xFFFF;    // item without an argument body
inline constexpr uint16_t MENU_NO_KEY = 0xFFFF;    // key cell before the key pass
inline constexpr int32_t MENU_BODY_VALUE_BASE = 256;  // a code offset stored as a value

// Menu flags (the header's 16-bit word; help definitions use 0x40 and 0x80 too).
inline constexpr uint16_t MENU_HISTORY = 0x0001;
inline constexpr uint16_t MENU_HISTORY_BODY = 0x0002;
inline constexpr uint16_t MENU_HAS_HELP = 0x0008;
inline constexpr uint16_t MENU_ESCAPE = 0x0010;
inline constexpr uint16_t MENU_BAR = 0x0020;
inline constexpr uint16_t MENU_NO_X = 0x0040;
inline constexpr uint16_t MENU_NO_Y = 0x0080;
inline constexpr uint16_t MENU_SHOW_KEYS = 0x0100;
inline constexpr uint16_t MENU_CHECKBOXES = 0x0200;
inline constexpr uint16_t MENU_START_FLAGS = MENU_SHOW_KEYS | MENU_ESCAPE;
inline constexpr uint16_t MENUBAR_START_FLAGS = MENU_BAR | MENU_ESCAPE;

// Item flags: the low 24 bits are the editor's item state, the high ones the compiler's.
inline constexpr uint32_t ITEM_CLOSE_BEFORE = 0x00010000;
inline constexpr uint32_t ITEM_CLOSE_AFTER = 0x00020000;
inline constexpr uint32_t ITEM_CLOSE_ALL = 0x00040000;
inline constexpr uint32_t ITEM_DIVIDE = 0x00080000;
inline constexpr uint32_t ITEM_SKIP = 0x00100000;
inline constexpr uint32_t ITEM_HAS_HELP = 0x01000000;
inline constexpr uint32_t ITEM_HAS_COMMAND = 0x02000000;
inline constexpr uint32_t ITEM_HAS_ARGUMENT = 0x04000000;
inline constexpr uint32_t ITEM_NUMERIC_ARGUMENT = 0x08000000;
inline constexpr uint32_t ITEM_FLAGS_BODY = 0x10000000;
inline constexpr uint32_t ITEM_DEFAULT_FLAGS = ITEM_CLOSE_ALL | ITEM_CLOSE_BEFORE;
inline constexpr uint32_t ITEM_NOT_SELECTABLE = ITEM_DIVIDE | ITEM_SKIP;

// Sections whose options the parser reads (the option table's mask bits).
inline constexpr int MENU_SECTION_MENU = 1;
inline constexpr int MENU_SECTION_MENUBAR = 2;
inline constexpr int MENU_SECTION_HELP = 4;

// The 10-byte header of a menu record; a help definition's header has the same layout
// with its height where a menu has its item count and 0 where a menu has its history.
struct MenuHeader {
    uint16_t flags;
    uint8_t count;      // items; a help definition's height
    uint8_t width;
    uint8_t history;
    int16_t x, y;
};

// One item while its menu is compiled.
struct MenuItem {
    std::string text;          // after hot-key processing, at most MENU_MAX_TEXT bytes
    uint8_t hot_key;           // lower-case hot key character, 0 when none
    uint8_t hot_upper;         // menu bars: its upper-case form
    uint8_t hot_position;      // 1-based position of the hot key in the text, 0 when none
    std::string help;          // help text (with ITEM_HAS_HELP)
    uint32_t flags;
    int32_t command;           // value by the body value rule, or MENU_NO_VALUE
    int32_t command_length;    // bytes of the command body kept in the image, 0 when removed
    int32_t argument_body;     // code offset of the argument body, or MENU_NO_BODY
    int32_t argument_width;    // signed
    int32_t flags_body;        // code offset of the run-time flags body (ITEM_FLAGS_BODY)
};

// What the key pass needs: a menu entry starts a menu, item entries follow it.
struct MenuKeyEntry {
    bool is_menu;
    int32_t offset;            // the menu's record, or the item's key cell
    Symbol* keydef;            // menu entries: the `keydef` option's key definition or null
    int32_t width;             // items: the width the item takes without its key text
    int32_t value;             // items: the command value
    int32_t length;            // items: the command body's length (0 when it was removed)
};

struct MenuState {
    MenuHeader header;         // of the menu (or help definition) being compiled
    std::string title;
    bool has_command;          // the `command` option was given
    int32_t command;           // its value and body length
    int32_t command_length;
    Symbol* keydef;            // the `keydef` option, or null
    int32_t history_body;      // code offset of the run-time history body
    bool selectable;           // some item can be chosen
    std::vector<MenuItem> items;
    std::vector<MenuKeyEntry> key_entries;  // over the whole compilation
};
extern MenuState menu_state;

// Resets the whole record, the key pass's list included.
void menu_init();
// A constant string expression whose code is given back. False when the expression is not
// one ("constant string required", unless the expression reported an error of its own).
bool menu_read_text(std::string* text);
// `end` and, when an identifier follows on its line, the section's name repeated.
void menu_expect_end(const char* name);
// A help definition's header options start from a zero header and no title.
void menu_clear_options();
// Writes header h at code offset at, with mark as its first byte (0 for help definitions).
void menu_patch_header(int32_t at, uint8_t mark, const MenuHeader& h);

// `menu` or `menubar` Name() options items `end`, at its keyword.
void menu_section();
// Options until a token that cannot start one; section is a MENU_SECTION_* bit.
void menu_options(int section);
// Items until `end`.
void menu_items(bool is_menubar);
// The record of the menu named name at code_pos.
void menu_write(const char* name);
// Once all code is final: the key text of each item whose command has a key.
void menu_key_pass();

// The hot-key marker processing of an item text: "&c" makes c the hot key, "&&" is "&",
// "\&" is "&" made the hot key. Fills text, hot key and position of item.
void menu_mark_hot_key(const char* text, int length, bool is_menubar, MenuItem* item);
