// Key literals and key names: every modifier word, named keys with their Grey and KeyPad
// prefixes, characters under Shift, numbers, unknown keys and their messages; key names
// back from codes; the key tables with their duplicate rules, the value rule of a body, the
// serialized key data area and the reverse lookup that menus use.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/keytext.h"
#include "codegen/decl.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "compiler_setup.h"
#include "sections/key.h"
#include "sections/keys.h"
#include "tables/opcodes.h"

namespace {

using Bytes = std::vector<uint8_t>;

class KeyTest : public CompilerTest {
protected:
    void TearDown() override {
        close_sources();
        key_init();
        sym_init();
    }

    // Makes `text` the source and reads its first token.
    void source(const char* text) {
        close_sources();
        begin_source(text);
    }

    static Bytes key_data() {
        return Bytes(sym_state.key_data, sym_state.key_data + sym_state.key_data_length);
    }

    // A finished body: the bytes given, then RET.
    static KeyBody body(std::initializer_list<int> bytes) {
        int32_t start = code_state.code_pos;
        for (int b : bytes) code_byte(b);
        code_op(OP_RET);
        return {start, code_state.code_pos - start};
    }
};

std::string name_of(int32_t code, bool* found = nullptr) {
    char buffer[KEY_NAME_MAX];
    bool ok = keytext_name(code, buffer);
    if (found) *found = ok;
    return buffer;
}

// ---- key_parse ----

TEST_F(KeyTest, KeyTextsGiveTheirCodes) {
    struct Row {
        const char* text;
        int32_t code;
    };
    const Row rows[] = {
        // named keys with each modifier word, in any case
        {"F1", 0x1070},            {"Shift F1", 0x1170},        {"Ctrl F1", 0x1270},
        {"CtrlShift F1", 0x1370},  {"Alt F1", 0x1470},          {"AltShift F1", 0x1570},
        {"CtrlAlt F1", 0x1670},    {"CtrlAltShift F1", 0x1770}, {"ctrlalt del", 0x162E},
        {"CTRL\tf12", 0x127B},     {"  Enter  ", 0x100D},       {"escape", 0x101B},
        {"HelpLine", 0x100E},      {"NumLock", 0x1090},         {"ScrollLock", 0x1091},
        {"LeftBtn", 0x1001},       {"ApplicationsKey", 0x105D}, {"F24", 0x1087},
        // characters keep their case alone; Ctrl and Alt take the lower case
        {"a", 0x0061},             {"A", 0x0041},               {"Ctrl A", 0x0261},
        {"Ctrl a", 0x0261},        {"Alt X", 0x0478},           {"CtrlShift K", 0x036B},
        {"Alt =", 0x043D},         {"=", 0x003D},               {"Ctrl [", 0x025B},
        // Shift alone: letters and the unshifted characters give the shifted character
        {"Shift a", 0x0041},       {"Shift 1", 0x0021},         {"Shift `", 0x007E},
        {"Shift 0", 0x0029},       {"Shift \\", 0x007C},        {"Shift /", 0x003F},
        {"Shift '", 0x0022},       {"Shift ~", 0x017E},         {"AltShift a", 0x0561},
        // the Spacebar is the character 32
        {"Spacebar", 0x0020},      {"Shift Spacebar", 0x0120},  {"Ctrl Spacebar", 0x0220},
        // Grey and KeyPad prefixes where the entry allows them
        {"GreyEnter", 0x900D},     {"greyenter", 0x900D},       {"Ctrl GreyCursorUp", 0x9226},
        {"KeyPad5", 0x2035},       {"KEYPAD.", 0x202E},         {"Grey*", 0x802A},
        {"Grey/", 0x802F},         {"GreySEPARATOR", 0x906C},   {"Shift KeyPad0", 0x2130},
        // a modifier word alone is the key of that name with the modifier
        {"Shift", 0x1110},         {"Alt", 0x1412},             {"Shift Shift", 0x1110},
        // numbers: decimal, hexadecimal, binary, low 16 bits
        {"0x1070", 0x1070},        {"4208", 0x1070},            {"1070h", 0x1070},
        {"101b", 0x0005},          {"0x12345", 0x2345},
    };
    for (const Row& row : rows) {
        KeyParse p = key_parse(row.text);
        EXPECT_EQ(p.code, row.code) << row.text;
        EXPECT_EQ(p.status & KEY_STATUS_ERROR, 0) << row.text;
    }
}

TEST_F(KeyTest, FaultyKeyTextsAreNoKey) {
    struct Row {
        const char* text;
        int32_t status;  // the status bits besides "number" and "modifier"
        const char* word;
    };
    constexpr int32_t REPORTED = KEY_STATUS_ERROR | KEY_STATUS_REPORT;
    const Row rows[] = {
        {"", KEY_STATUS_ERROR, ""},           // no word: silent
        {" \t ", KEY_STATUS_ERROR, ""},
        {"Grey5", REPORTED, "Grey5"},         // the entry allows only KeyPad
        {"KeyPadEnter", REPORTED, "KeyPadEnter"},
        {"GreyF1", REPORTED, "GreyF1"},
        {"GreySpacebar", REPORTED, "GreySpacebar"},
        {"Grey", REPORTED, "Grey"},           // the empty entries never match
        {"KeyPad", REPORTED, "KeyPad"},
        {"Ctrl", REPORTED, "Ctrl"},           // there is no key named Ctrl
        {"Ctrl Foo", REPORTED, "Foo"},
        {"F1 F2", REPORTED, "F1"},            // a further word
        {"Ctrl K B", REPORTED, "K"},
        {"12x", REPORTED, "12x"},             // not a number throughout
        {"0x10 1", REPORTED, "0x10"},
        {"Control Shift", REPORTED, "Control"},
    };
    for (const Row& row : rows) {
        KeyParse p = key_parse(row.text);
        EXPECT_EQ(p.code, KEY_NONE) << row.text;
        EXPECT_EQ(p.status & REPORTED, row.status) << row.text;
        EXPECT_STREQ(p.word, row.word) << row.text;
    }
    EXPECT_EQ(key_parse("Ctrl Foo").status & KEY_STATUS_MODIFIER, KEY_STATUS_MODIFIER);
    EXPECT_EQ(key_parse("Ctrl").status & KEY_STATUS_MODIFIER, 0);
    EXPECT_EQ(key_parse("12x").status & KEY_STATUS_NUMBER, KEY_STATUS_NUMBER);
    EXPECT_EQ(key_parse("1").status & KEY_STATUS_NUMBER, 0);  // one digit is a character
}

// ---- keytext_name and keytext_sequence ----

TEST_F(KeyTest, CodesGiveTheirNames) {
    struct Row {
        int32_t code;
        const char* name;
        bool found;
    };
    const Row rows[] = {
        {0x1070, "F1", true},           {0x1770, "CtrlAltShift F1", true},
        {0x162E, "CtrlAlt Del", true},  {0x900D, "GreyEnter", true},
        {0x2035, "KeyPad5", true},      {0x802A, "Grey*", true},
        {0x0020, "Spacebar", true},     {0x0120, "Shift Spacebar", true},
        {0x0061, "a", true},            {0x0041, "A", true},
        {0x0261, "Ctrl A", true},       {0x2061, "KeyPadA", true},
        {0x017E, "Shift ~", true},      {0x1110, "Shift", true},
        {0x1412, "Alt", true},          {0x1010, "Shift", true},
        {0x1510, "AltShift Shift", true}, {0x1000, "Break", true},
        {0x9070, "F1", true},           // Grey is not written where the key has no grey form
        {0x0005, "0x5", false},         {0x1019, "0x1019", false},
        {0x1050, "0x1050", false},
        {0x0705, "0x705", false},       {0xFFFF, "0xffff", false},
        {0x1200, "Ctrl Break", true},
    };
    for (const Row& row : rows) {
        bool found = false;
        EXPECT_EQ(name_of(row.code, &found), row.name) << std::hex << row.code;
        EXPECT_EQ(found, row.found) << std::hex << row.code;
    }
}

// Every name of the table, alone, with each modifier word and with the prefix it allows,
// reads back as the same code; so does every printable character.
TEST_F(KeyTest, NamesAndCodesRoundTrip) {
    const char* const modifiers[] = {"",     "Shift ",    "Ctrl ",    "CtrlShift ",
                                     "Alt ", "AltShift ", "CtrlAlt ", "CtrlAltShift "};
    int words = 0;
    for (int32_t number = 1; number <= 145; number++) {
        bool found = false;
        std::string name = name_of(KEY_NAMED | number, &found);
        if (!found || number == KEY_SPACEBAR) continue;
        bool one_character = name.size() == 1;  // key-pad keys: only with their prefix
        words += !one_character;
        for (int m = 0; m < 8; m++) {
            if ((name == "Shift" && m == 1) || (name == "Alt" && m == 4)) continue;
            std::string text = modifiers[m] + name;
            if (!one_character) {
                int32_t code = key_parse(text.c_str()).code;
                ASSERT_NE(code, KEY_NONE) << text;
                EXPECT_EQ(code & KEY_NAMED, KEY_NAMED) << text;
                EXPECT_EQ(name_of(code), text) << text;
            }
            int prefixes = 0;
            for (const char* prefix : {"Grey", "KeyPad"}) {
                std::string prefixed = modifiers[m] + std::string(prefix) + name;
                int32_t code = key_parse(prefixed.c_str()).code;
                if (code == KEY_NONE) continue;
                prefixes++;
                EXPECT_EQ(name_of(code), prefixed);
            }
            EXPECT_LE(prefixes, 1) << name;
            if (one_character) { EXPECT_EQ(prefixes, 1) << name; }
        }
    }
    EXPECT_EQ(words, 70);  // named entries of more than one character besides Spacebar
    for (int c = '!'; c <= '~'; c++) {
        char text[2] = {char(c), 0};
        EXPECT_EQ(name_of(key_parse(text).code), text);
    }
}

// Every code, named or not: a code with modifiers is named as the modifier word, a blank and
// the name of the code without them (one character upper-cased), and has a name exactly when
// that code has one; <Alt> and <Shift> are named by their key alone; a code without a name
// is written as "0x" and its hexadecimal digits.
TEST_F(KeyTest, EveryCodeIsItsModifierWordAndItsBareKey) {
    for (int32_t code = 0; code <= 0xFFFF; code++) {
        bool found = false, bare_found = false;
        std::string name = name_of(code, &found);
        std::string bare = name_of(code & ~KEY_MODIFIERS, &bare_found);
        int32_t modifiers = (code & KEY_MODIFIERS) >> KEY_MODIFIER_SHIFT;
        if (bare.size() == 1) bare[0] = char(std::toupper(uint8_t(bare[0])));
        std::string expected = modifiers ? key_modifier_words[modifiers] + (" " + bare) : name_of(code);
        if (code == (KEY_NAMED | KEY_ALT | 18)) expected = "Alt";
        if (code == (KEY_NAMED | KEY_SHIFT | 16)) expected = "Shift";
        char digits[16];
        std::snprintf(digits, sizeof digits, "0x%x", unsigned(code));
        if (!found) expected = digits;
        ASSERT_EQ(found, bare_found) << std::hex << code;
        ASSERT_EQ(name, expected) << std::hex << code;
    }
}

TEST_F(KeyTest, SequenceTextsShowModifierBytesAndBareSecondLetters) {
    struct Row {
        int32_t first, second;
        std::string text;
    };
    const Row rows[] = {
        {0x026B, 0, "\x02K"},              // Ctrl K: modifier byte, one letter upper-cased
        {0x026B, 0x0262, "\x02K B"},       // Ctrl K, Ctrl B: the second letter bare
        {0x026B, 0x0042, "\x02K B"},
        {0x026B, 0x0031, "\x02K 1"},
        {0x026B, 0x1070, "\x02K F1"},
        {0x1070, 0x0262, "F1 \x02" "B"},   // only two Ctrl letters make the second bare
        {0x1470, 0, "\x04" "F1"},
        {0x1412, 0, "\x04" "Alt"},
        {0x0020, 0, "Spacebar"},
        {0x0061, 0, "A"},
        {0x0005, 0, ""},                   // a key without a name: no text at all
        {0x026B, 0x0005, ""},
    };
    for (const Row& row : rows) {
        char buffer[KEY_NAME_MAX];
        int n = keytext_sequence(row.first, row.second, buffer);
        EXPECT_EQ(std::string(buffer, size_t(n)), row.text) << std::hex << row.first;
        EXPECT_EQ(std::strlen(buffer), size_t(n));
    }
}

// ---- key_literal and key_sequence ----

TEST_F(KeyTest, LiteralsReportUnknownKeysAndNameNumbers) {
    struct Row {
        const char* source;
        int32_t code;
        const char* printed;
        bool failed;
        int next_code;  // token current after key_literal
    };
    const Row rows[] = {
        {"<F1> x\n", 0x1070, "", false, TOK_KEY},
        {"<Foo> x y\n", KEY_NONE, "Error   2213  (1,1)      unknown key <Foo>\n", true,
         TOK_IDENT},
        {"<Ctrl Foo> x\n", KEY_NONE,
         "Error   2213  (1,1)      unknown key 'Foo' in <Ctrl Foo>\n", true, TOK_IDENT},
        {"<Ctrl K B> x\n", KEY_NONE,
         "Error   2213  (1,1)      unknown key 'K' in <Ctrl K B>\n", true, TOK_IDENT},
        {"<F1 F2> x\n", KEY_NONE, "Error   2213  (1,1)      unknown key <F1 F2>\n", true,
         TOK_IDENT},
        {"<  > x\n", KEY_NONE, "", true, TOK_KEY},  // no word: fails silently
        {"<0x1070> x\n", 0x1070,
         "Note    0005  (1,1)      VKE name for key <0x1070> is <F1>\n", false, TOK_KEY},
        {"<0x0005> x\n", 0x0005, "", false, TOK_KEY},  // no name: no note
        {"<True> x\n", 1, "", false, TOK_KEY},         // an integer constant gives its value
        {"<MaxInt> x\n", 0xFFFF, "", false, TOK_KEY},  // its low 16 bits: not a failure
    };
    for (const Row& row : rows) {
        source(row.source);
        int32_t code = 0;
        bool failed = false;
        std::string out = printed([&] { code = key_literal(&failed); });
        EXPECT_EQ(code, row.code) << row.source;
        EXPECT_EQ(failed, row.failed) << row.source;
        EXPECT_EQ(out, row.printed) << row.source;
        EXPECT_EQ(cur_token.code, row.next_code) << row.source;
    }
}

TEST_F(KeyTest, NoteFiveCanBeSwitchedOff) {
    diag_set_warning(diag_find_warning("VKEKeyName"), false);
    source("<0x1070>\n");
    int32_t code = 0;
    std::string out = printed([&] { code = key_literal(); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(code, 0x1070);
}

TEST_F(KeyTest, StringConstantIsNoKeyCode) {
    Symbol* s = sym_insert(&sym_state.global, "Title", SYM_CREATE_GLOBAL, 0, 1, 1).sym;
    s->kind = KIND_VARIABLE;
    s->type = TYPE_STRING;
    s->flags = SYM_CONSTANT | SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;
    source("<Title>\n");
    std::string out = printed([] { EXPECT_EQ(key_literal(), KEY_NONE); });
    EXPECT_EQ(out, "Error   2213  (1,1)      unknown key <Title>\n");
}

TEST_F(KeyTest, SequencesReadOneOrTwoKeysOfALine) {
    struct Row {
        const char* source;
        int32_t first, second;
        bool ok;
        const char* printed;
        int next_code;
    };
    const Row rows[] = {
        {"<F2> Beep()\n", 0x1071, 0, true, "", TOK_IDENT},
        {"<Ctrl K><B> Beep()\n", 0x026B, 0x0042, true, "", TOK_IDENT},
        {"<Ctrl K><=> x\n", 0x026B, 0x003D, true, "", TOK_IDENT},  // "<=" begins a key
        {"<Ctrl K> <Ctrl B>\n", 0x026B, 0x0262, true, "", TOK_EOF},
        {"<F2>\n<F3> x\n", 0x1071, 0, true, "", TOK_KEY},           // next line: a new key
        {"<a><b><c> x\n", 0x0061, 0x0062, false,
         "Error   2216  (1,7)      Too many keys in definition\n", TOK_LT},
        {"<Nope><b> x\n", KEY_NONE, 0, false, "Error   2213  (1,1)      unknown key <Nope>\n",
         TOK_IDENT},  // the token after an unknown key ("<") is passed over
    };
    for (const Row& row : rows) {
        source(row.source);
        KeySequence s{};
        std::string out = printed([&] { s = key_sequence(); });
        EXPECT_EQ(s.first, row.first) << row.source;
        EXPECT_EQ(s.second, row.second) << row.source;
        EXPECT_EQ(s.ok, row.ok) << row.source;
        EXPECT_EQ(out, row.printed) << row.source;
        EXPECT_EQ(cur_token.code, row.next_code) << row.source;
    }
}

// ---- The value rule and key tables ----

TEST_F(KeyTest, BodyValueRule) {
    code_fill(40, 0);  // some code before the bodies
    // A lone one-byte command: its number, and the body is gone.
    KeyBody b = body({5});
    KeysValue v = keys_body_value(b.start, b.length);
    EXPECT_EQ(v.value, 5);
    EXPECT_EQ(v.length, 0);
    EXPECT_EQ(code_state.code_pos, 40);

    // A lone call of a compiled procedure: its address plus 256.
    b = body({OP_CALL, 0x34, 0x12});
    v = keys_body_value(b.start, b.length);
    EXPECT_EQ(v.value, 0x1234 + 256);
    EXPECT_EQ(v.length, 0);
    EXPECT_EQ(code_state.code_pos, 40);

    // A call of a procedure not compiled yet carries its chain: the body stays, and its
    // fixup with it.
    b.start = code_state.code_pos;
    code_op(OP_CALL);
    code_word(fix_absolute(SYM_NO_ADDRESS, code_state.code_pos));
    code_op(OP_RET);
    b.length = code_state.code_pos - b.start;
    ASSERT_EQ(b.length, 4);
    v = keys_body_value(b.start, b.length);
    EXPECT_EQ(v.value, 40 + 256);
    EXPECT_EQ(v.length, 4);
    EXPECT_EQ(code_state.code_pos, 44);

    // Two commands, or one instruction of the compiler's own, stay as a body.
    b = body({5, 6});
    v = keys_body_value(b.start, b.length);
    EXPECT_EQ(v.value, b.start + 256);
    EXPECT_EQ(v.length, 3);
    b = body({OP_HALT});
    v = keys_body_value(b.start, b.length);
    EXPECT_EQ(v.value, b.start + 256);
}

TEST_F(KeyTest, RemovedCallTakesItsFixupAlong) {
    code_fill(10, 0);
    int32_t start = code_state.code_pos;
    code_op(OP_CALL);
    fix_absolute(20, code_state.code_pos);  // a recorded reference inside the body
    code_word(20);
    code_op(OP_RET);
    const FixTable& absolute = fix_state.tables[FIX_ABSOLUTES];
    ASSERT_EQ(absolute.count, 1);
    KeysValue v = keys_body_value(start, code_state.code_pos - start);
    EXPECT_EQ(v.value, 20 + 256);
    EXPECT_EQ(absolute.items[0].active, 0);
}

TEST_F(KeyTest, DuplicateKeysKeepTheFirstAssignment) {
    auto assign = [&](KeySequence keys, KeyBody b, int line) {
        int32_t stays = 0;
        std::string out = printed([&] { stays = key_assign(0, line, 1, keys, b); });
        return std::make_pair(out, stays);
    };
    const KeySequence f2{0x1071, 0, true}, ctrl_k_b{0x026B, 0x0042, true},
        ctrl_k{0x026B, 0, true}, ctrl_k_c{0x026B, 0x0043, true};
    // <F2> twice to the same command: silent, nothing added.
    EXPECT_EQ(assign(f2, body({5}), 1), std::make_pair(std::string(), 0));
    EXPECT_EQ(assign(f2, body({5}), 2), std::make_pair(std::string(), 0));
    // <F2> to another command: warning 106, the first stays.
    EXPECT_EQ(assign(f2, body({6}), 3).first,
              "Warning 1106  (3,1)      Duplicate key defined... ignored\n");
    // A body that would stay is removed on a conflict.
    int32_t before = code_state.code_pos;
    EXPECT_EQ(assign(f2, body({5, 6}), 4).first,
              "Warning 1106  (4,1)      Duplicate key defined... ignored\n");
    EXPECT_EQ(code_state.code_pos, before);
    // <Ctrl K><B>, then <Ctrl K><C>, then <Ctrl K> alone, then <Ctrl K><B> again elsewhere.
    EXPECT_EQ(assign(ctrl_k_b, body({7}), 5).first, "");
    KeyBody kept = body({7, 8});
    EXPECT_EQ(assign(ctrl_k_c, kept, 6), std::make_pair(std::string(), 3));
    EXPECT_EQ(assign(ctrl_k, body({9}), 7).first,
              "Warning 1106  (7,1)      Duplicate key defined... ignored\n");
    EXPECT_EQ(assign(ctrl_k_b, body({8}), 8).first,
              "Warning 1106  (8,1)      Duplicate key defined... ignored\n");
    // A body of only its RET binds nothing and stays.
    EXPECT_EQ(assign({0x1072, 0, true}, body({}), 9), std::make_pair(std::string(), 1));

    const KeyNode* t = key_state.top_level;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 2);
    EXPECT_EQ(t->key, 0x1071);
    EXPECT_EQ(t->value, 5);
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->next->key, 0x026B);
    EXPECT_EQ(t->next->value, KEY_VALUE_SEQUENCE);
    EXPECT_EQ(t->next->next, nullptr);
    const KeyNode* second = t->next->children;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(second->value, 7);
    ASSERT_NE(second->next, nullptr);
    EXPECT_EQ(second->next->value, kept.start + 256);
    EXPECT_EQ(second->next->length, 3);
}

// ---- Serialized tables ----

TEST_F(KeyTest, KeyDataAreaBytesOfATopLevelTableAndAKeyDefinition) {
    KeyNode* top = nullptr;
    KeyNode* node = nullptr;
    ASSERT_TRUE(key_insert(&top, 0x1071, 5, 0, &node));                    // <F2> command 5
    ASSERT_TRUE(key_insert(&top, 0x026B, KEY_VALUE_SEQUENCE, 0, &node));   // <Ctrl K>
    KeyNode* ctrl_k = node;
    ASSERT_TRUE(key_insert(&ctrl_k->children, 0x0042, 300, 12, &node));   // <B>: a body at 44
    ASSERT_TRUE(key_insert(&top, 0x0061, 7, 0, &node));                    // <a> command 7
    KeyNode* keydef = nullptr;
    ASSERT_TRUE(key_insert(&keydef, 0x101B, 0x0456 + 256, 0, &node));     // <Escape> a call

    EXPECT_EQ(key_serialize(top, false), 2);
    EXPECT_EQ(key_serialize(keydef, true), 39);
    EXPECT_EQ(key_serialize(nullptr, true), 52);
    EXPECT_EQ(key_data(), (Bytes{
        3, 0,                                   // three tables
        37, 0, 0, 0,                            // 37 bytes, the top-level table
        0, 3, 0,                                // first keys: no prompt, 3 keys
        0x71, 0x10, 0x6B, 0x02, 0x61, 0x00,     // F2, Ctrl K, a
        5, 0, 0, 0,                             // F2: command 5
        21, 0, 0, 0x80,                         // Ctrl K: its second keys 21 bytes on
        7, 0, 0, 0,                             // a: command 7
        3, 2, 'K', 0,                           // second keys: prompt "\2K" and its NUL
        1, 0, 0x42, 0x00, 0x2C, 0x01, 0, 0,     // B: 300
        13, 0x80, 0, 0,                         // a key definition's table of 13 bytes
        0, 1, 0, 0x1B, 0x10, 0x56, 0x05, 0, 0,  // Escape: 0x556
        8, 0x80, 0, 0, 0, 0, 0, 0,              // an empty key definition
    }));
}

TEST_F(KeyTest, SecondKeysOfAKeyWithoutNameHaveNoPrompt) {
    KeyNode* top = nullptr;
    KeyNode* node = nullptr;
    ASSERT_TRUE(key_insert(&top, 0x0005, KEY_VALUE_SEQUENCE, 0, &node));
    ASSERT_TRUE(key_insert(&node->children, 0x0041, 9, 0, &node));
    key_serialize(top, false);
    EXPECT_EQ(key_data(), (Bytes{1, 0, 22, 0, 0, 0,
                                 0, 1, 0, 0x05, 0x00, 9, 0, 0, 0x80,  // link 9 bytes on
                                 0, 1, 0, 0x41, 0x00, 9, 0, 0, 0}));
}

TEST_F(KeyTest, FinishKeydefsSerializesTopLevelThenKeyDefinitions) {
    source("Later PromptKeys\n");
    Symbol* later = sym_declare_block(TYPE_NONE, KIND_KEYDEF).sym;
    Symbol* prompt = sym_declare_block(TYPE_NONE, KIND_KEYDEF).sym;
    KeyNode* node = nullptr;
    key_insert(&key_state.top_level, 0x1070, 3, 0, &node);
    key_insert(&prompt->key_table, 0x1071, 4, 0, &node);
    later->address = fix_absolute(SYM_NO_ADDRESS, 0);  // a command map refers to it
    key_finish_tables();
    EXPECT_EQ(key_data(), (Bytes{3, 0,
                                 13, 0, 0, 0, 0, 1, 0, 0x70, 0x10, 3, 0, 0, 0,
                                 8, 0x80, 0, 0, 0, 0, 0, 0,
                                 13, 0x80, 0, 0, 0, 1, 0, 0x71, 0x10, 4, 0, 0, 0}));
    EXPECT_EQ(later->address, 15);
    EXPECT_EQ(fix_state.tables[FIX_ABSOLUTES].items[0].dest, 15);
    EXPECT_EQ(prompt->address, 23);
    EXPECT_EQ(sym_state.prompt_keys, 23);
}

TEST_F(KeyTest, FullKeyDataAreaIsOutOfMemory) {
    KeyNode* table = nullptr;
    KeyNode* node = nullptr;
    for (int i = 0; i < 1400; i++) key_insert(&table, 0x1000 | i, 5, 0, &node);  // 8403 bytes
    std::string out = printed([&] { key_serialize(table, false); });
    EXPECT_EQ(out, "Error   2304  (0,0)      Out of Memory\n");
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_LE(sym_state.key_data_length, SYM_KEY_DATA_SIZE);
}

// ---- Reverse lookup ----

TEST_F(KeyTest, FindAssignmentByValueOrByBodyBytes) {
    code_fill(8, 0);
    KeyBody first = body({5, 6});   // at 8, 3 bytes
    KeyBody other = body({5, 6});   // the same bytes at 11
    KeyBody third = body({5, 7});   // at 14
    KeyNode* node = nullptr;
    key_insert(key_state.current, 0x1070, 9, 0, &node);                      // F1: command 9
    key_insert(key_state.current, 0x026B, KEY_VALUE_SEQUENCE, 0, &node);
    key_insert(&node->children, 0x0042, first.start + 256, first.length, &node);  // ^K B
    KeyMatch m = key_find_assignment(0, 9, key_state.top_level);
    EXPECT_EQ(m.first, 0x1070);
    EXPECT_EQ(m.second, 0);
    m = key_find_assignment(other.length, other.start, key_state.top_level);
    EXPECT_EQ(m.first, 0x026B);
    EXPECT_EQ(m.second, 0x0042);
    m = key_find_assignment(third.length, third.start, key_state.top_level);
    EXPECT_EQ(m.first, KEY_NONE);
    m = key_find_assignment(0, 10, key_state.top_level);
    EXPECT_EQ(m.first, KEY_NONE);
}

}  // namespace

// ---- Key assignments, key definitions and command maps compiled from sources ----

namespace {

// Compiles a whole source as the driver does: the top-level loop, the end-of-source work on
// the symbols, the absolute references.
class KeySourceTest : public KeyTest {
protected:
    std::string compile(const char* text) {
        close_sources();
        return printed([&] {
            open_source(text);
            compile_top_level();
            code_set_context(CTX_TOP_LEVEL);
            sym_build_publics(proc_body_begun() || code_state.code_last_op != CODE_NO_OP);
            key_finish_tables();
            sym_end_scope(true);
            fix_resolve_absolute();
        });
    }

    static Bytes code() { return Bytes(code_state.code_buf, code_state.code_buf + code_state.code_pos); }
};

// Two keys bound to commands, a body that stays, a call of a compiled procedure and of a
// procedure compiled later, a two-key sequence, a repeated identical assignment, and a key
// definition with its own table.
TEST_F(KeySourceTest, ValueRuleAndKeyDataArea) {
    std::string out = compile(
        "proc Foo()\n"
        "    BegLine()\n"
        "end\n"
        "forward proc Later()\n"
        "<F2>        BegLine()\n"
        "<F3>        BegLine() EndLine()\n"
        "<F4>        Foo()\n"
        "<F5>        Later()\n"
        "<Ctrl K><B> EndLine()\n"
        "<F2>        BegLine()\n"
        "keydef Mine\n"
        "<Escape>    EndLine()\n"
        "<Enter>     BegLine() EndLine()\n"
        "end Mine\n"
        "proc Later()\n"
        "    EndLine()\n"
        "end\n");
    // A dot per procedure body and key definition; nothing refers to Mine.
    EXPECT_EQ(out, "\nCompiling......\nNote    0001  (11,8)     'Mine' declared but never used\n");
    EXPECT_EQ(code(), (Bytes{
        0x03, 0x97,                // 0000 Foo: BegLine, RET
        0x03, 0x20, 0x97,          // 0002 <F3>: BegLine, EndLine, RET
        0x99, 0x0C, 0x00, 0x97,    // 0005 <F5>: CALL Later, RET
        0x03, 0x20, 0x97,          // 0009 <Enter> of Mine
        0x20, 0x97,                // 000c Later: EndLine, RET
    }));
    EXPECT_EQ(key_data(), (Bytes{
        2, 0,
        0x31, 0, 0, 0,                                   // the top-level table, 49 bytes
        0, 5, 0,
        0x71, 0x10, 0x72, 0x10, 0x73, 0x10, 0x74, 0x10, 0x6B, 0x02,
        3, 0, 0, 0,                                      // F2: BegLine
        0x02, 0x01, 0, 0,                                // F3: the body at 2, plus 256
        0x00, 0x01, 0, 0,                                // F4: Foo at 0, plus 256
        0x05, 0x01, 0, 0,                                // F5: the body at 5, plus 256
        0x21, 0, 0, 0x80,                                // Ctrl K: second keys 33 bytes on
        3, 2, 'K', 0, 1, 0, 0x42, 0, 0x20, 0, 0, 0,      // B: EndLine
        0x13, 0x80, 0, 0,                                // Mine, 19 bytes
        0, 2, 0, 0x1B, 0x10, 0x0D, 0x10,
        0x20, 0, 0, 0,                                   // Escape: EndLine
        0x09, 0x01, 0, 0,                                // Enter: the body at 9, plus 256
    }));
    const Symbol* mine = sym_find_in(&sym_state.global, "Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->address, 51);
    EXPECT_EQ(mine->flags & (SYM_DEFINED | SYM_INITIALIZED), SYM_DEFINED | SYM_INITIALIZED);
}

TEST_F(KeySourceTest, EmptyKeyDefinitionAndHelpLineKeys) {
    std::string out = compile(
        "keydef Empty\n"
        "end\n"
        "<Alt HelpLine>   \"abc\"\n"
        "<HelpLine><F1>   \"x\"\n");   // the second key of a help-line key is dropped
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(code(), (Bytes{
        0xBA, 3, 0, 'a', 'b', 'c', 0x97,   // LDLITSTR "abc", RET
        0xBA, 1, 0, 'x', 0x97,             // LDLITSTR "x", RET
    }));
    EXPECT_EQ(key_data(), (Bytes{
        2, 0,
        19, 0, 0, 0, 0, 2, 0, 0x0E, 0x14, 0x0E, 0x10, 0, 1, 0, 0, 7, 1, 0, 0,
        8, 0x80, 0, 0, 0, 0, 0, 0,
    }));
}

TEST_F(KeySourceTest, CommandMapRecordFollowsItsBodies) {
    std::string out = compile(
        "proc Foo()\n"
        "    BegLine()\n"
        "end\n"
        "keydef Keys\n"
        "<F1> BegLine()\n"
        "end\n"
        "cmdmap Map\n"
        "    flags = 5\n"
        "    default = Foo()\n"
        "    keydef = Keys\n"
        "[BegLine]  EndLine()\n"
        "[EndLine]  Foo()\n"
        "[DelChar]  BegLine() EndLine()\n"
        "end Map\n");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(code(), (Bytes{
        0x03, 0x97,                       // 0000 Foo
        0x99, 0x00, 0x00, 0x97,           // 0002 default: CALL Foo, RET
        0x0A, 0x00,                       // 0006 the cell: Keys at 10 in the key data area
        0x03, 0x20, 0x97,                 // 0008 [DelChar]
        0x03, 0x00,                       // 000b the record: 3 entries
        0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // handlers
        0x05, 0x00,                       // flags
        0x06, 0x00,                       // the key definition's cell
        0x03, 0x20, 0x15,                 // BegLine, EndLine, DelChar
        0x20, 0x00, 0x00, 0x01, 0x08, 0x01,   // EndLine, Foo + 256, the body at 8 + 256
    }));
    const Symbol* map = sym_find_in(&sym_state.global, "Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->kind, KIND_CMDMAP);
    EXPECT_EQ(map->address, 11);
    EXPECT_EQ(map->flags & (SYM_DEFINED | SYM_INITIALIZED), SYM_DEFINED | SYM_INITIALIZED);
}

TEST_F(KeySourceTest, CommandMapOfLoneCommandsIsJustItsRecord) {
    std::string out = compile(
        "cmdmap Plain\n"
        "[BegLine] EndLine()\n"
        "end\n");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(code(), (Bytes{1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0, 0, 0xFF, 0xFF, 0x03, 0x20, 0x00}));
}

// A body refused as a duplicate goes, labels and loop slots included, and the next body
// takes its place.
TEST_F(KeySourceTest, RefusedBodyWithALoopIsRemoved) {
    std::string out = compile(
        "<F2> BegLine()\n"
        "<F2> do 3 times EndLine() enddo\n"
        "<F3> BegLine() EndLine()\n");
    EXPECT_EQ(out, "\nCompiling...\nWarning 1106  (2,1)      Duplicate key defined... ignored\n");
    EXPECT_EQ(code(), (Bytes{0x03, 0x20, 0x97}));
    EXPECT_EQ(key_data(), (Bytes{1, 0, 19, 0, 0, 0, 0, 2, 0, 0x71, 0x10, 0x72, 0x10,
                                 3, 0, 0, 0, 0, 1, 0, 0}));
}

// Messages of the sections, each with what the compilation does next (a message of 300 or
// more ends the run). One dot per key definition, command map and procedure.
TEST_F(KeySourceTest, SectionMessages) {
    struct Row {
        const char* source;
        const char* printed;  // after "Compiling..."
    };
    const Row rows[] = {
        {"<F2> BegLine()\n<F2> EndLine()\n",
         "\nWarning 1106  (2,1)      Duplicate key defined... ignored\n"},
        {"<Ctrl K><B> BegLine()\n<Ctrl K> EndLine()\n",
         "\nWarning 1106  (2,1)      Duplicate key defined... ignored\n"},
        // After an unknown key the token after it is passed over too: here the name of the
        // command, so that its "(" begins the body.
        {"<Ctrl Nope> BegLine()\n",
         "\nError   2213  (1,1)      unknown key 'Nope' in <Ctrl Nope>\n"
         "Error   2333  (1,20)     syntax error\n"},
        {"<a><b><c> BegLine()\n",
         "\nError   2216  (1,7)      Too many keys in definition\n"
         "Error   2333  (1,7)      syntax error\n"},
        // at the token after the body: the end of the source
        {"string s[5]\n<HelpLine> \"a\" + s\n",
         "\nError   2212  (3,1)      constant string required\n"},
        {"keydef K\n<F1> BegLine()\nend Other\n",
         ".\nError   2336  (3,5)      identifier 'K' expected\n"},
        {"keydef K\n<F1> BegLine()\nend\nOther\n",   // a name on the next line is not read
         ".\nError   2333  (4,1)      syntax error\n"},
        {"cmdmap M\n[Nope] BegLine()\nend\n",
         ".\nError   2334  (2,2)      Unknown command 'Nope'\n"},
        {"cmdmap M\n[EndProcess] BegLine()\nend\n",   // a two-byte command
         ".\nError   2334  (2,2)      Unknown command 'EndProcess'\n"},
        {"proc P() end\ncmdmap M\nkeydef = P\nend\n",
         "..\nError   2336  (3,10)     'KeyDef' type expected\n"},
        {"cmdmap M\nnope = 1\nend\n",
         ".\nError   2335  (2,1)      Undefined symbol 'nope' encountered\n"},
    };
    for (const Row& row : rows) {
        SetUp();
        std::string out = compile(row.source);
        EXPECT_EQ(out, std::string("\nCompiling...") + row.printed) << row.source;
    }
}

}  // namespace
