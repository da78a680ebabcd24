// Menus and menu bars: options, items, the menu record and the key pass. Every small body
// a record points to (item commands, arguments, run-time flags, the menu command, the
// history) is compiled into the image before the record; a body that is a lone built-in
// command or a lone call of a compiled procedure is replaced by its value.
#include "sections/menu.h"

#include "base/con.h"
#include "base/diag.h"
#include "base/fold.h"
#include "base/keytext.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "front/expect.h"
#include "front/lex.h"
#include "front/pp.h"
#include "sections/key.h"
#include "sections/keys.h"
#include "symbols/sym.h"

MenuState menu_state;

namespace {

// ---- The option table ----

enum MenuOption {
    OPT_COMMAND, OPT_TITLE, OPT_NOESCAPE, OPT_NOKEYS, OPT_WIDTH, OPT_X, OPT_Y, OPT_HISTORY,
    OPT_HEIGHT, OPT_KEYDEF, OPT_CHECKBOXES,
};

struct OptionRow {
    const char* name;
    int mask;           // the sections (MENU_SECTION_* bits) that accept the option
    MenuOption option;
};

constexpr int M = MENU_SECTION_MENU, B = MENU_SECTION_MENUBAR, H = MENU_SECTION_HELP;
constexpr OptionRow OPTIONS[] = {
    {"command", M, OPT_COMMAND},
    {"title", M | H, OPT_TITLE},
    {"noescape", M, OPT_NOESCAPE},
    {"nokeys", M, OPT_NOKEYS},
    {"width", M | H, OPT_WIDTH},
    {"x", M | H, OPT_X},
    {"y", M | H, OPT_Y},
    {"history", M | B, OPT_HISTORY},
    {"height", H, OPT_HEIGHT},
    {"keydef", M | B, OPT_KEYDEF},
    {"checkboxes", M, OPT_CHECKBOXES},
};
constexpr int OPTION_COUNT = int(sizeof OPTIONS / sizeof OPTIONS[0]);
constexpr int NO_OPTION = -1;

// The words a flags field may name instead of a value.
struct FlagWord {
    const char* name;
    uint32_t flags;
};
constexpr FlagWord FLAG_WORDS[] = {
    {"closebefore", ITEM_CLOSE_BEFORE},
    {"closeallbefore", ITEM_CLOSE_ALL | ITEM_CLOSE_BEFORE},
    {"closeafter", ITEM_CLOSE_AFTER},
    {"closeallafter", ITEM_CLOSE_ALL | ITEM_CLOSE_AFTER},
    {"dontclose", 0},
    {"skip", ITEM_SKIP},
    {"divide", ITEM_DIVIDE},
};

constexpr uint8_t HISTORY_WITHOUT_VALUE = 1;   // `history` alone
constexpr uint8_t MENUBAR_START_HISTORY = 1;
constexpr int16_t MENUBAR_START_POSITION = 1;
constexpr int32_t ITEM_TEXT_MARGIN = 2;        // an item's width beyond its text
constexpr int32_t CHECKBOX_MARGIN = 2;         // the check box column
constexpr int32_t ARGUMENT_MARGIN = 3;         // between the text and an argument field
constexpr int32_t KEY_TEXT_MARGIN = 3;         // between an item and its key text
constexpr int KEY_TEXT_MAX = 2 * KEY_NAME_MAX;  // a key sequence's text and its NUL
constexpr int32_t HEADER_WIDTH = 4;            // offset of the width in a record's header
constexpr int32_t NO_RECORD = -1;              // the key pass before its first menu entry

struct Position {
    int32_t file, line, column;
};

Position token_position() { return {cur_token.file, cur_token.line, cur_token.column}; }

bool accept(int code) {
    if (cur_token.code != code) return false;
    lex_next_token();
    return true;
}

uint8_t low_byte(int32_t v) { return uint8_t(v & 0xFF); }

int32_t clamp_width(int32_t w) { return w > MENU_MAX_WIDTH ? MENU_MAX_WIDTH : w; }

// The texts of a record carry a one-byte length: longer ones keep what it can count.
void cut_text(std::string* text) {
    if (text->size() > size_t(MENU_MAX_TEXT)) text->resize(size_t(MENU_MAX_TEXT));
}

// ---- Bodies ----

// The end of a body begun by body_start: jumps resolved, ENTER patched, RET.
void end_body() {
    fix_resolve_body(proc_state.body_start);
    patch_enter(0);
    code_op(OP_RET);
}

// The value a finished body stands for (it may be removed from the image).
KeysValue body_value(int32_t start) { return keys_body_value(start, code_state.code_pos - start); }

// ---- Options ----

int find_option(const char* text) {
    for (int i = OPTION_COUNT - 1; i >= 0; --i)
        if (compare_no_case(OPTIONS[i].name, text) == 0) return i;
    return NO_OPTION;
}

// "command" = call: the default command of items without one.
void read_menu_command() {
    expect_assign();
    body_start(0);
    int32_t start = proc_state.body_start;
    compile_command_call();
    end_body();
    KeysValue v = body_value(start);
    menu_state.command = v.value;
    menu_state.command_length = v.length;
    menu_state.has_command = true;
}

// "history" [= value]: a constant value is stored, any other is computed by a body.
void read_history() {
    MenuHeader& h = menu_state.header;
    h.flags |= MENU_HISTORY;
    if (!accept(TOK_ASSIGN)) {
        h.history = HISTORY_WITHOUT_VALUE;
        return;
    }
    int32_t before = code_state.code_pos;
    body_start(0);
    int32_t start = proc_state.body_start;
    ExprValue e{};
    expr_numeric(&e);
    if (e.is_constant) {
        h.history = low_byte(e.value);
        code_rewind(before);
        return;
    }
    h.flags |= MENU_HISTORY_BODY;
    menu_state.history_body = start;
    end_body();
}

// "keydef" = name of a key definition, searched by the key pass.
void read_keydef_option() {
    expect_assign();
    Symbol* keydef = sym_expect_typed("KeyDef", KIND_KEYDEF);
    menu_state.keydef = keydef;
    lex_next_token();
}

void read_option(MenuOption option) {
    MenuHeader& h = menu_state.header;
    switch (option) {
    case OPT_COMMAND: read_menu_command(); break;
    case OPT_TITLE: {
        expect_assign();
        std::string title;
        if (menu_read_text(&title)) menu_state.title = title;
        break;
    }
    case OPT_WIDTH: expect_assign(); h.width = low_byte(expr_constant()); break;
    case OPT_HEIGHT: expect_assign(); h.count = low_byte(expr_constant()); break;
    case OPT_X: expect_assign(); h.x = int16_t(expr_constant()); break;
    case OPT_Y: expect_assign(); h.y = int16_t(expr_constant()); break;
    case OPT_HISTORY: read_history(); break;
    case OPT_KEYDEF: read_keydef_option(); break;
    case OPT_NOESCAPE: h.flags &= uint16_t(~MENU_ESCAPE); break;
    case OPT_NOKEYS: h.flags &= uint16_t(~MENU_SHOW_KEYS); break;
    case OPT_CHECKBOXES: h.flags |= MENU_CHECKBOXES; break;
    default: diag_report_internal(msg_text(MSG_INVALID_MENU_OPTION)); break;
    }
}

// ---- Items ----

MenuItem new_item() {
    MenuItem item{};
    item.command = MENU_NO_VALUE;
    item.argument_body = MENU_NO_BODY;
    return item;
}

// The one call of a menu-bar item: the menu it opens.
void read_menubar_command(MenuItem* item) {
    expect_comma();
    body_start(0);
    int32_t start = proc_state.body_start;
    Symbol* menu = sym_expect_typed("Menu", KIND_MENU);
    if (menu) compile_user_call(menu);
    end_body();
    KeysValue v = body_value(start);
    item->command = v.value;
    item->command_length = v.length;
    item->flags |= ITEM_HAS_COMMAND;
}

// "[" value ":" width "]": the text or number the editor shows beside the item.
void read_argument(MenuItem* item) {
    lex_next_token();
    item->argument_body = code_state.code_pos;
    body_start(0);
    ExprValue e{};
    int32_t type = expr_string_or_numeric(&e);
    item->flags |= expr_is_integer_class(type) ? ITEM_HAS_ARGUMENT | ITEM_NUMERIC_ARGUMENT
                                               : ITEM_HAS_ARGUMENT;
    expr_release_text(&e);
    end_body();
    expect_token(TOK_COLON);
    item->argument_width = int8_t(low_byte(expr_constant()));
    expect_rbracket();
}

// The command field: any expression, its value discarded.
void read_item_command(MenuItem* item) {
    body_start(0);
    int32_t start = proc_state.body_start;
    expr_discard();
    end_body();
    KeysValue v = body_value(start);
    item->command = v.value;
    item->command_length = v.length;
    item->flags |= ITEM_HAS_COMMAND;
}

// The flags field: a flag word, a constant, or an expression computed when the menu runs.
// Returns the item state flags.
uint32_t read_item_flags(MenuItem* item) {
    if (cur_token.code == TOK_IDENT) {
        for (const FlagWord& w : FLAG_WORDS) {
            if (compare_no_case(w.name, cur_token.text) == 0) {
                lex_next_token();
                return w.flags;
            }
        }
    }
    int32_t before = code_state.code_pos;
    body_start(0);
    int32_t start = proc_state.body_start;
    ExprValue e{};
    expr_numeric(&e);
    if (e.is_constant) {
        code_rewind(before);
        return uint32_t(e.value);
    }
    item->flags |= ITEM_FLAGS_BODY;
    item->flags_body = start;
    end_body();
    return 0;
}

void read_help_text(MenuItem* item) {
    if (!menu_read_text(&item->help)) return;
    cut_text(&item->help);
    item->flags |= ITEM_HAS_HELP;
    menu_state.header.flags |= MENU_HAS_HELP;
}

// Up to three fields after the text and argument, each after ",": command, flags, help.
// A field is empty when the next token is "," again. Returns the item state flags.
uint32_t read_item_fields(MenuItem* item) {
    uint32_t state = ITEM_DEFAULT_FLAGS;
    if (!accept(TOK_COMMA)) return state;
    if (cur_token.code != TOK_COMMA) read_item_command(item);
    if (!accept(TOK_COMMA)) return state;
    if (cur_token.code != TOK_COMMA) state = read_item_flags(item);
    if (!accept(TOK_COMMA)) return state;
    read_help_text(item);
    return state;
}

// One item after its text; false when its text was not a constant string.
bool read_item(bool is_menubar) {
    if (int(menu_state.items.size()) >= MENU_MAX_ITEMS) diag_msg_at_token(MSG_TOO_MANY_MENU_OPTIONS);
    std::string text;
    if (!menu_read_text(&text)) return false;
    MenuItem item = new_item();
    menu_mark_hot_key(text.data(), int(text.size()), is_menubar, &item);
    if (is_menubar) {
        read_menubar_command(&item);
        if (accept(TOK_COMMA)) {
            expect_comma();
            read_help_text(&item);
        }
        menu_state.selectable = true;
    } else {
        if (cur_token.code == TOK_LBRACKET) read_argument(&item);
        uint32_t state = read_item_fields(&item);
        if (state & ITEM_NOT_SELECTABLE) {
            item.hot_key = 0;
            item.hot_upper = 0;
            item.hot_position = 0;
        } else {
            menu_state.selectable = true;
        }
        item.flags |= state;
    }
    if (!(item.flags & ITEM_HAS_COMMAND) && menu_state.has_command) {
        item.command = menu_state.command;
        item.command_length = menu_state.command_length;
        item.flags |= ITEM_HAS_COMMAND;
    }
    menu_state.items.push_back(item);
    return true;
}

// ---- The record ----

void write_text(const std::string& text) {
    code_byte(int32_t(text.size()));
    code_bytes(int32_t(text.size()), text.data());
}

// The width an item takes without its key text.
int32_t item_width(const MenuItem& item, bool checkboxes, bool is_menubar) {
    int32_t w = int32_t(item.text.size()) + ITEM_TEXT_MARGIN;
    if (checkboxes) w += CHECKBOX_MARGIN;
    if (!is_menubar && (item.flags & ITEM_HAS_ARGUMENT)) {
        int32_t a = item.argument_width < 0 ? -item.argument_width : item.argument_width;
        w += a + ARGUMENT_MARGIN;
    }
    return w;
}

// One item in its record layout; registers its key cell for the key pass.
void write_item(const MenuItem& item, int32_t width) {
    code_dword(int32_t(item.flags));
    if (item.flags & ITEM_FLAGS_BODY) code_word(item.flags_body);
    code_byte(item.hot_position);
    write_text(item.text);
    if (item.flags & ITEM_HAS_HELP) write_text(item.help);
    if (item.flags & ITEM_HAS_ARGUMENT) {
        code_word(item.argument_body);
        code_byte(item.argument_width);
    }
    if (!(item.flags & ITEM_HAS_COMMAND)) return;
    code_word(item.command);
    if (!(menu_state.header.flags & MENU_SHOW_KEYS)) return;
    menu_state.key_entries.push_back(
        {false, code_state.code_pos, nullptr, width, item.command, item.command_length});
    code_word(MENU_NO_KEY);
}

// ---- Sections ----

void reset_menu(bool is_menubar) {
    MenuHeader& h = menu_state.header;
    h = {};
    if (is_menubar) {
        h.flags = MENUBAR_START_FLAGS;
        h.history = MENUBAR_START_HISTORY;
        h.x = MENUBAR_START_POSITION;
        h.y = MENUBAR_START_POSITION;
    } else {
        h.flags = MENU_START_FLAGS;
    }
    menu_state.title.clear();
    menu_state.has_command = false;
    menu_state.command = MENU_NO_VALUE;
    menu_state.command_length = 0;
    menu_state.keydef = nullptr;
    menu_state.history_body = MENU_NO_BODY;
    menu_state.selectable = false;
    menu_state.items.clear();
}

}  // namespace

// ---- Interface ----

void menu_init() {
    reset_menu(false);
    menu_state.key_entries.clear();
}

bool menu_read_text(std::string* text) {
    int32_t start = code_state.code_pos;
    ExprValue e{};
    expr_parse(&e);
    bool ok = e.is_constant && expr_is_string_class(e.type);
    if (ok) {
        if (expr_is_character(e.type)) expr_char_to_string(&e, false);
        if (e.text) text->assign(e.text, size_t(e.size));
        else text->clear();
    } else if (e.type != EXPR_NONE) {
        diag_msg_at_token(MSG_CONSTANT_STRING_REQUIRED);
    }
    expr_release_text(&e);
    code_rewind(start);
    return ok;
}

void menu_expect_end(const char* name) {
    int32_t line = cur_token.line, file = cur_token.file;
    expect_keyword(TOK_END);
    if (cur_token.code != TOK_IDENT || cur_token.line != line || cur_token.file != file) return;
    if (compare_no_case(cur_token.text, name) != 0) diag_msg_at_token(MSG_IDENTIFIER_EXPECTED, name);
    lex_next_token();
}

void menu_clear_options() {
    menu_state.header = {};
    menu_state.title.clear();
}

void menu_patch_header(int32_t at, uint8_t mark, const MenuHeader& h) {
    code_patch_byte(at, mark);
    code_patch_word(at + 1, h.flags);
    code_patch_byte(at + 3, h.count);
    code_patch_byte(at + 4, h.width);
    code_patch_byte(at + 5, h.history);
    code_patch_word(at + 6, h.x);
    code_patch_word(at + 8, h.y);
}

void menu_mark_hot_key(const char* text, int length, bool is_menubar, MenuItem* item) {
    std::string out;
    out.reserve(size_t(length));
    item->hot_key = 0;
    item->hot_upper = 0;
    item->hot_position = 0;
    auto mark = [&](int c) {
        out.push_back(char(c));
        if (out.size() > size_t(MENU_MAX_TEXT)) return;
        item->hot_key = uint8_t(fold_lower(c));
        item->hot_upper = is_menubar ? uint8_t(fold_upper(c)) : 0;
        item->hot_position = uint8_t(out.size());
    };
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '&' && i + 1 < length) {
            ++i;
            if (text[i] == '&') out.push_back('&');
            else mark(uint8_t(text[i]));
        } else if (c == '\\' && i + 1 < length && text[i + 1] == '&') {
            ++i;
            mark('&');
        } else {
            out.push_back(c);
        }
    }
    cut_text(&out);
    item->text = out;
}

void menu_options(int section) {
    MenuHeader& h = menu_state.header;
    for (;;) {
        if (cur_token.code == TOK_HASH) {
            pp_handle_directive();
            continue;
        }
        if (cur_token.code != TOK_IDENT && cur_token.code != TOK_PROC &&
            cur_token.code != TOK_KEYDEF)
            break;
        int index = find_option(cur_token.text);
        if (index == NO_OPTION) {
            diag_msg_at_token(MSG_UNKNOWN_MENU_OPTION, cur_token.text);
            lex_next_token();
            continue;
        }
        std::string written = cur_token.text;
        lex_next_token();
        // An option of another section is reported where its value would begin, and
        // that token is skipped with it.
        if (!(OPTIONS[index].mask & section)) {
            diag_msg_at_token(MSG_UNKNOWN_MENU_OPTION, written.c_str());
            lex_next_token();
            continue;
        }
        read_option(OPTIONS[index].option);
    }
    if (h.x == 0) h.flags |= MENU_NO_X;
    if (h.y == 0) h.flags |= MENU_NO_Y;
}

void menu_items(bool is_menubar) {
    while (cur_token.code != TOK_END && cur_token.code != TOK_EOF) {
        if (cur_token.code == TOK_HASH) {
            pp_handle_directive();
            continue;
        }
        if (!read_item(is_menubar)) return;
    }
}

void menu_write(const char* name) {
    MenuHeader& h = menu_state.header;
    bool is_menubar = (h.flags & MENU_BAR) != 0;
    bool checkboxes = (h.flags & MENU_CHECKBOXES) != 0;
    int32_t record = code_state.code_pos;
    code_fill(MENU_HEADER_SIZE, 0);
    std::string name_text = name;
    cut_text(&name_text);
    write_text(name_text);
    cut_text(&menu_state.title);
    write_text(menu_state.title);
    int32_t n = int32_t(menu_state.items.size());
    int32_t hot_keys = code_state.code_pos;
    code_fill(is_menubar ? 2 * n : n, 0);
    if (h.flags & MENU_HISTORY_BODY) code_word(menu_state.history_body);
    if (h.flags & MENU_SHOW_KEYS)
        menu_state.key_entries.push_back({true, record, menu_state.keydef, 0, 0, 0});
    int32_t width = h.width;
    for (int32_t i = 0; i < n; ++i) {
        const MenuItem& item = menu_state.items[size_t(i)];
        code_patch_byte(hot_keys + i, item.hot_key);
        if (is_menubar) code_patch_byte(hot_keys + n + i, item.hot_upper);
        int32_t w = item_width(item, checkboxes, is_menubar);
        write_item(item, w);
        if (is_menubar) width += w;
        else if (w > width) width = w;
    }
    h.count = uint8_t(n);
    h.width = uint8_t(clamp_width(width));
    menu_patch_header(record, MENU_RECORD_MARK, h);
}

// menu = ("menu" | "menubar") name "(" ")" {option} {item} "end" [name]
void menu_section() {
    Position at = token_position();
    int32_t start = code_state.code_pos;
    bool is_menubar = cur_token.code == TOK_MENUBAR;
    code_set_context(CTX_MENU);
    sym_set_public_declaration(opt_state.c_source);
    reset_menu(is_menubar);
    lex_next_token();
    std::string name = cur_token.text;
    con_dot();
    Symbol* sym = sym_declare_block(TYPE_INTEGER, KIND_MENU).sym;
    expect_lparen();
    expect_rparen();
    menu_options(is_menubar ? MENU_SECTION_MENUBAR : MENU_SECTION_MENU);
    menu_items(is_menubar);
    menu_expect_end(name.c_str());
    if (!menu_state.selectable)
        diag_msg_at(MSG_NO_SELECTABLE_MENU_OPTIONS, at.column, at.line, at.file);
    if (sym->address < SYM_NO_ADDRESS)
        fix_resolve(FIX_ABSOLUTES, code_state.code_pos, sym->address);
    sym->address = code_state.code_pos;
    sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    menu_write(name.c_str());
    if (menu_state.header.width > MENU_WIDE)
        diag_msg_at(MSG_MENU_TOO_WIDE, at.column, at.line, at.file);
    // The map line comes while public mode is on, so that a public menu shows its "*".
    if (opt_state.map_file)
        code_hooks.map_line(proc_state.frame_size, code_state.code_pos - start, name.c_str(), KIND_MENU);
    sym_set_public_declaration(false);
}

// ---- The key pass ----

void menu_key_pass() {
    int32_t appended = 0;
    int32_t record = NO_RECORD;
    int32_t width = 0;
    const KeyNode* table = nullptr;
    for (const MenuKeyEntry& e : menu_state.key_entries) {
        if (e.is_menu) {
            if (record != NO_RECORD) code_patch_byte(record + HEADER_WIDTH, width);
            record = e.offset;
            width = code_read_byte(record + HEADER_WIDTH);
            table = e.keydef ? e.keydef->key_table : key_state.top_level;
            continue;
        }
        // A kept body is found by its code, a removed one by its value.
        KeyMatch m = e.length > 0
                         ? key_find_assignment(e.length, e.value - MENU_BODY_VALUE_BASE, table)
                         : key_find_assignment(0, e.value, table);
        if (m.first == KEY_NONE) continue;
        char text[KEY_TEXT_MAX];
        int32_t length = keytext_sequence(m.first, m.second, text);
        if (length == 0) continue;
        code_patch_word(e.offset, code_state.code_pos);
        code_bytes(length + 1, text);
        appended += length + 1;
        if (length + e.width + KEY_TEXT_MARGIN > width)
            width = clamp_width(length + e.width + KEY_TEXT_MARGIN);
    }
    if (record != NO_RECORD) code_patch_byte(record + HEADER_WIDTH, width);
    if (opt_state.map_file && appended > 0) code_hooks.map_add(KIND_MENU, appended);
}
