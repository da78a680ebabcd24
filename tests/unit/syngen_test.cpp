// The editor support files: the committed vim syntax file and TextMate grammar are what the
// generator renders from the tables today, and the words and key literals they accept are
// the ones the compiler accepts (the highlighters themselves are run by tests/editors).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "../../tools/syngen/grammar.h"
#include "scratch_dir.h"
#include "sections/key.h"
#include "symbols/builtin.h"
#include "front/constant.h"

namespace {

std::string read_checkout_file(const std::string& name) {
    return ScratchDir::read(std::string(ARDC_TEST_DATA) + "/../" + name);
}

TEST(Syngen, CommittedFilesAreUpToDate) {
    EXPECT_TRUE(read_checkout_file("editors/vim/syntax/ardel.vim") == syngen::render_vim())
        << "editors/vim/syntax/ardel.vim differs from the tables: run build/syngen .";
    EXPECT_TRUE(read_checkout_file("editors/vscode/syntaxes/ardel.tmLanguage.json") == syngen::render_textmate())
        << "editors/vscode/syntaxes/ardel.tmLanguage.json differs from the tables: run build/syngen .";
}

// Every word offered as a command is one the compiler calls (in an internal source, where
// all are known), and each is offered once, by the name a source writes.
TEST(Syngen, CommandsAreTheCompilersCommands) {
    syngen::Vocabulary v = syngen::vocabulary();
    std::set<std::string> seen;
    for (const std::string& name : v.commands) {
        EXPECT_NE(builtin_lookup(BUILTIN_COMMANDS, name, true), BUILTIN_NOT_FOUND) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_EQ(name.find('+'), std::string::npos) << name;
    }
    for (const char* name : {"AbandonFile", "isAutoLoaded", "BackSpace", "Message"})
        EXPECT_TRUE(seen.count(name)) << name;
    EXPECT_FALSE(seen.count("isAutoLoaded2"));  // the argument form of isAutoLoaded
    EXPECT_EQ(v.keywords.size() + v.operator_words.size(), 66u);
    EXPECT_EQ(v.constants.size(), size_t(CONSTANT_COUNT));
}

TEST(Syngen, ModifierWordsAreTheKeyModulesWords) {
    syngen::Vocabulary v = syngen::vocabulary();
    EXPECT_EQ(v.modifiers, (std::vector<std::string>{"Shift", "Ctrl", "CtrlShift", "Alt", "AltShift",
                                                      "CtrlAlt", "CtrlAltShift"}));
}

// The key grammar (the part shared by both files: in the TextMate dialect, which ECMAScript
// reads alike) accepts exactly the key texts key_parse accepts.
TEST(Syngen, KeyGrammarAgreesWithTheKeyParser) {
    syngen::Vocabulary v = syngen::vocabulary();
    std::regex key(syngen::key_text(syngen::ONIG, v, "[ \\t]", "[^ \\t]", syngen::ONIG_NUMBER),
                   std::regex::ECMAScript | std::regex::icase);
    std::vector<std::string> texts = {"", " ", "a", "A", ">", "=", "1", "*", "~", "F1", "f1", " F1 ", "F25",
                                      "Ctrl", "Shift", "Alt", "CtrlShift", "Control", "Break", "0x1B", "1Fh",
                                      "101b", "27", "12ab", "08h8", "0x", "Grey", "KeyPad", "Greyhound",
                                      "F1 F2", "12 x", "Ctrl 12", "Ctrl  K", "Ctrl\tK", "Shift 1", "Alt Alt",
                                      "Ctrl GreyEnter", "Ctrl KeyPad5", "GreyF1", "KeyPadEnter", "Grey5",
                                      "Grey*", "KeyPad.", "Spacebar", "Ctrl Spacebar", "NoSuchKey"};
    for (const std::string& name : v.key_names) {
        texts.push_back(name);
        texts.push_back("Grey" + name);
        texts.push_back("keypad" + name);
        for (const std::string& m : v.modifiers) texts.push_back(m + " " + name);
    }
    int checked = 0;
    for (const std::string& t : texts) {
        KeyParse p = key_parse(t.c_str());
        bool compiler = !(p.status & KEY_STATUS_ERROR);
        EXPECT_EQ(std::regex_match(t, key), compiler) << "<" << t << ">: the compiler "
                                                       << (compiler ? "accepts" : "refuses") << " it";
        checked++;
    }
    EXPECT_GT(checked, 800);
}

// An editor constant's pattern takes the name with underscores anywhere and in any case,
// as the lexer does, and nothing else.
TEST(Syngen, ConstantPatternsAgreeWithTheLookup) {
    syngen::Vocabulary v = syngen::vocabulary();
    for (const std::string& name : v.constants) {
        std::regex one("_+" + syngen::constant_names(syngen::ONIG, {name}) + "_+", std::regex::ECMAScript | std::regex::icase);
        std::string upper, spread = "__";
        for (char c : name) {
            upper += char(c >= 'a' && c <= 'z' ? c - 32 : c);
            spread += std::string(1, c) + "_";
        }
        for (const std::string& word : {"_" + name + "_", "_" + upper + "_", spread + "_"}) {
            int32_t value;
            EXPECT_TRUE(constant_lookup(word, &value)) << word;
            EXPECT_TRUE(std::regex_match(word, one)) << word;
        }
        for (const std::string& word : {"_" + name.substr(1) + "_", name + "_", "_" + name}) {
            EXPECT_FALSE(std::regex_match(word, one)) << word;
        }
    }
}

}  // namespace
