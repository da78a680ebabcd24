// The editor support files for Ardel sources, rendered from the compiler's tables: the vim
// syntax file (editors/vim/syntax/ardel.vim) and the TextMate grammar of the VS Code
// extension (editors/vscode/syntaxes/ardel.tmLanguage.json). Keywords, editor constants
// and directives are read from src/tables by X-macro, the built-in commands from
// tables/commands.h, the predefined constants from tables/predefined.h, the key names and
// the modifier words of key literals from tables/keycodes.h. The syngen tool writes the
// files; the unit tests render them again to check that the committed files match the
// tables.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tables/commands.h"
#include "tables/keycodes.h"
#include "tables/predefined.h"

namespace syngen {

// Every word the highlighters know, each list in table order without repeats.
struct Vocabulary {
    std::vector<std::string> keywords;        // keywords.def KW rows
    std::vector<std::string> operator_words;  // keywords.def KW_OP rows: and, or, not, ...
    std::vector<std::string> commands;        // builtins.def, one name per command
    std::vector<std::string> constants;       // constants.def: lower case, no underscores
    std::vector<std::string> predefined;      // predefined.def
    std::vector<std::string> directives;      // directives.def: the names written after "#"
    std::vector<std::string> key_names;       // keynames.def, the names that can be written
    std::vector<std::string> grey_names;      // ... that take the prefix "Grey"
    std::vector<std::string> keypad_names;    // ... that take the prefix "KeyPad"
    std::vector<std::string> modifiers;       // Shift, Ctrl, CtrlShift, ..., CtrlAltShift
};

inline void add_unique(std::vector<std::string>& list, const std::string& word) {
    if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
}

inline Vocabulary vocabulary() {
    Vocabulary v;
#define KW(text, name, code) add_unique(v.keywords, text);
#define KW_OP(text, name) add_unique(v.operator_words, text);
#include "tables/keywords.def"
#undef KW
#undef KW_OP

    // A row after a bare command (class 1) is that command's form with arguments, whatever
    // its row name ("AbandonFile+", "isAutoLoaded2"): the name written is the bare one.
    for (int i = 0; i < COMMAND_COUNT; i++)
        if (i == 0 || command_rows[i - 1].call_class != 1) add_unique(v.commands, command_rows[i].name);

#define CONST(name, value) add_unique(v.constants, name);
#include "tables/constants.def"
#undef CONST

    for (const PredefinedConstant& p : predefined_constants) add_unique(v.predefined, p.name);

#define DIRECTIVE(name, text) add_unique(v.directives, text);
#include "tables/directives.def"
#undef DIRECTIVE

    for (const KeyNameEntry& k : key_name_table) {
        if (!*k.name) continue;
        add_unique(v.key_names, k.name);
        if (k.prefix & KEY_PREFIX_GREY) add_unique(v.grey_names, k.name);
        if (k.prefix & KEY_PREFIX_KEYPAD) add_unique(v.keypad_names, k.name);
    }

    for (int32_t m = 1; m <= KEY_MODIFIERS >> KEY_MODIFIER_SHIFT; m++)
        add_unique(v.modifiers, key_modifier_words[m]);
    return v;
}

// ---- Regular expressions, in the two dialects ----

// A word with each of the dialect's metacharacters escaped by a backslash.
inline std::string backslashed(const std::string& word, std::string_view metacharacters) {
    std::string r;
    for (char c : word) {
        if (metacharacters.find(c) != std::string_view::npos) r += '\\';
        r += c;
    }
    return r;
}

// Oniguruma (TextMate).
inline std::string onig_literal(const std::string& word) { return backslashed(word, "\\^$.|?*+()[]{}"); }

// Vim, magic mode, "/" as the pattern's delimiter.
inline std::string vim_literal(const std::string& word) { return backslashed(word, "\\/.*[]~^$"); }

struct Dialect {
    std::string (*literal)(const std::string&);
    const char* open;   // a group that captures nothing
    const char* close;
    const char* bar;    // alternation
    const char* one_or_more;      // the previous item once or more
    const char* any_underscores;  // zero or more "_"
};
inline const Dialect ONIG = {onig_literal, "(?:", ")", "|", "+", "_*"};
inline const Dialect VIM = {vim_literal, "\\%(", "\\)", "\\|", "\\+", "_*"};

// Longest words first, so that no alternative stops at a shorter one that is its prefix.
inline std::vector<std::string> longest_first(std::vector<std::string> words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return words;
}

inline std::string alternation(const Dialect& d, const std::vector<std::string>& words) {
    std::string r = d.open;
    bool first = true;
    for (const std::string& w : longest_first(words)) {
        if (!first) r += d.bar;
        r += d.literal(w);
        first = false;
    }
    return r + d.close;
}

// An editor constant's name as a source may write it: underscores anywhere between its
// letters (the lexer drops them all); the word itself starts and ends with "_".
inline std::string constant_names(const Dialect& d, const std::vector<std::string>& names) {
    std::string r = d.open;
    bool first = true;
    for (const std::string& n : longest_first(names)) {
        if (!first) r += d.bar;
        for (size_t i = 0; i < n.size(); i++) {
            if (i) r += d.any_underscores;
            r += d.literal(std::string(1, n[i]));
        }
        first = false;
    }
    return r + d.close;
}

// The words of a key literal's text: an optional modifier word, then the key: a key name
// (with the prefix "Grey" or "KeyPad" where the name takes it), one character, or, without
// a modifier, a number. A modifier word alone names the key of that name (<Shift>, <Alt>).
inline std::string key_text(const Dialect& d, const Vocabulary& v, const std::string& blank,
                            const std::string& one_char, const std::string& number) {
    std::string name = d.open;
    name += "Grey" + alternation(d, v.grey_names) + d.bar;
    name += "KeyPad" + alternation(d, v.keypad_names) + d.bar;
    name += alternation(d, v.key_names);
    name += d.close;
    std::string key = d.open + name + d.bar + one_char + d.close;
    std::string modified = d.open + alternation(d, v.modifiers) + blank + d.one_or_more + key + d.close;
    return blank + "*" + d.open + modified + d.bar + number + d.bar + key + d.close + blank + "*";
}

// A number as the lexer reads it in full: 0x1F (also "0x" alone), 1Fh, 101b or decimal.
inline const char* const ONIG_NUMBER = "(?:0[xX][0-9A-Fa-f]*|[0-9][0-9A-Fa-f]*[hH]|[01]+[bB]|[0-9]+)";
inline const char* const VIM_NUMBER = "\\%(0x\\x*\\|\\d\\x*h\\|[01]\\+b\\|\\d\\+\\)";

// ---- The vim syntax file ----

// Words that :syntax keyword cannot take (they are arguments of :syntax itself).
inline bool vim_keyword_reserved(const std::string& word) {
    static const char* reserved[] = {"cchar", "conceal", "concealends", "contained", "containedin",
                                     "contains", "display", "extend", "fold", "nextgroup",
                                     "oneline", "skipempty", "skipnl", "skipwhite", "transparent"};
    std::string lower;
    for (char c : word) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const char* r : reserved)
        if (lower == r) return true;
    return false;
}

inline std::string vim_keywords(const std::string& group, const std::vector<std::string>& words) {
    std::string out, line;
    std::vector<std::string> matched;
    for (const std::string& w : words) {
        if (vim_keyword_reserved(w)) {
            matched.push_back(w);
            continue;
        }
        if (!line.empty() && line.size() + w.size() + 1 > 96) {
            out += line + "\n";
            line.clear();
        }
        if (line.empty()) line = "syn keyword " + group;
        line += " " + w;
    }
    if (!line.empty()) out += line + "\n";
    for (const std::string& w : matched) out += "syn match " + group + " /\\<" + vim_literal(w) + "\\>/\n";
    return out;
}

inline std::string render_vim() {
    Vocabulary v = vocabulary();
    std::string key = key_text(VIM, v, "[ \\t]", "[^ \\t]", VIM_NUMBER);
    std::string s;
    s += "\" Vim syntax file\n";
    s += "\" Language:   Ardel, the macro language of the VKE editor (.s, .ui, .si, .inc)\n";
    s += "\" Generated by tools/syngen from the compiler's tables; do not edit. To regenerate:\n";
    s += "\"   build/syngen .\n";
    s += "if exists('b:current_syntax')\n  finish\nendif\n";
    s += "let s:cpo_save = &cpo\nset cpo&vim\n\n";
    s += "syn case ignore\n";
    s += "syn iskeyword a-z,A-Z,48-57,_\n\n";

    s += "\" Built-in commands of the editor.\n";
    s += vim_keywords("ardelCommand", v.commands);
    s += "\n\" Predefined constants.\n";
    s += vim_keywords("ardelPredefined", v.predefined);
    s += "\n\" Keywords; the operator words.\n";
    s += vim_keywords("ardelKeyword", v.keywords);
    s += vim_keywords("ardelOperator", v.operator_words);

    s += "\n\" Numbers: decimal, 0x1F, 1Fh, 101b; any other word that starts with a digit is an error.\n";
    s += "syn match ardelNumberError /\\<\\d\\w*/\n";
    s += "syn match ardelNumber /\\<" + std::string(VIM_NUMBER) + "\\>/\n";

    s += "\n\" Editor constants: _NAME_ with underscores anywhere; an unknown one is an error.\n";
    s += "syn match ardelConstantError /\\<_\\%(\\w*_\\)\\?\\>/\n";
    s += "syn match ardelEditorConstant /\\<_\\+" + constant_names(VIM, v.constants) + "_\\+\\>/\n";

    s += "\n\" Directives; any other word after \"#\" is an error.\n";
    s += "syn match ardelDirectiveError /#\\h\\w*/\n";
    s += "syn match ardelDirective /#" + alternation(VIM, v.directives) + "\\>/\n";

    s += "\n\" Key literals: anywhere when well formed; at the start of a line (a key assignment)\n";
    s += "\" anything up to the closing '>' is a key, and an error unless well formed.\n";
    s += "syn match ardelKeyError /^[ \\t]*\\zs<>\\=[^>]*>\\=/\n";
    s += "syn match ardelKey /<" + key + ">/\n";

    s += "\n\" Strings, without escapes, on one line; an unterminated one is an error.\n";
    s += "syn match ardelStringError /\"[^\"]*$/\n";
    s += "syn match ardelStringError /'[^']*$/\n";
    s += "syn match ardelString /\"[^\"]*\"/\n";
    s += "syn match ardelString /'[^']*'/\n";

    s += "\n\" Raw text lines of a compiled file.\n";
    s += "syn match ardelRawLine /^[ \\t]*\\$.*$/\n";

    s += "\n\" Comments.\n";
    s += "syn keyword ardelTodo contained TODO FIXME XXX\n";
    s += "syn match ardelComment +//.*$+ contains=ardelTodo\n";
    s += "syn region ardelComment start=+/\\*+ end=+\\*/+ contains=ardelTodo\n\n";

    static const char* links[][2] = {
        {"ardelCommand", "Function"},        {"ardelPredefined", "Boolean"},
        {"ardelKeyword", "Statement"},       {"ardelOperator", "Operator"},
        {"ardelNumber", "Number"},           {"ardelNumberError", "Error"},
        {"ardelEditorConstant", "Constant"}, {"ardelConstantError", "Error"},
        {"ardelDirective", "PreProc"},       {"ardelDirectiveError", "Error"},
        {"ardelKey", "Special"},
        {"ardelKeyError", "Error"},          {"ardelString", "String"},
        {"ardelStringError", "Error"},       {"ardelRawLine", "String"},
        {"ardelComment", "Comment"},         {"ardelTodo", "Todo"},
    };
    for (auto& l : links) s += std::string("hi def link ") + l[0] + " " + l[1] + "\n";
    s += "\nlet b:current_syntax = 'ardel'\n";
    s += "let &cpo = s:cpo_save\nunlet s:cpo_save\n";
    return s;
}

// ---- The TextMate grammar ----

inline std::string json_string(const std::string& text) {
    std::string r = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

// One "match" rule; captures, when given, name group 1 (the rest of the match stays plain).
inline std::string tm_match(const std::string& regex, const std::string& name, bool capture = false) {
    std::string r = "        {\n          \"match\": " + json_string(regex) + ",\n";
    if (capture)
        r += "          \"captures\": { \"1\": { \"name\": " + json_string(name) + " } }\n";
    else
        r += "          \"name\": " + json_string(name) + "\n";
    return r + "        }";
}

inline std::string tm_rule(const std::string& key, const std::vector<std::string>& patterns) {
    std::string r = "    " + json_string(key) + ": {\n      \"patterns\": [\n";
    for (size_t i = 0; i < patterns.size(); i++) r += patterns[i] + (i + 1 < patterns.size() ? ",\n" : "\n");
    return r + "      ]\n    }";
}

inline std::string render_textmate() {
    Vocabulary v = vocabulary();
    std::string key = key_text(ONIG, v, "[ \\t]", "[^ \\t]", ONIG_NUMBER);
    const char* order[] = {"comments", "raw-lines", "key-assignments", "strings", "directives", "keys",
                           "numbers",  "editor-constants", "words"};
    std::string s = "{\n";
    s += "  \"$comment\": \"Generated by tools/syngen from the compiler's tables; do not edit. To regenerate: build/syngen .\",\n";
    s += "  \"name\": \"Ardel\",\n  \"scopeName\": \"source.ardel\",\n";
    s += "  \"fileTypes\": [\"s\", \"ui\", \"si\", \"inc\"],\n  \"patterns\": [\n";
    for (size_t i = 0; i < sizeof order / sizeof order[0]; i++)
        s += std::string("    { \"include\": \"#") + order[i] + "\" }" + (i + 1 < sizeof order / sizeof order[0] ? ",\n" : "\n");
    s += "  ],\n  \"repository\": {\n";

    std::vector<std::string> rules;
    rules.push_back(
        "    \"comments\": {\n      \"patterns\": [\n"
        "        { \"match\": \"//.*$\", \"name\": \"comment.line.double-slash.ardel\" },\n"
        "        { \"begin\": \"/\\\\*\", \"end\": \"\\\\*/\", \"name\": \"comment.block.ardel\" }\n"
        "      ]\n    }");
    rules.push_back(tm_rule("raw-lines", {tm_match("^[ \\t]*(\\$.*)$", "string.unquoted.raw.ardel", true)}));
    rules.push_back(tm_rule("key-assignments",
                            {tm_match("(?i)^[ \\t]*(<" + key + ">)", "constant.other.key.ardel", true),
                             tm_match("^[ \\t]*(<>?[^>]*>?)", "invalid.illegal.key.ardel", true)}));
    rules.push_back(tm_rule("strings", {tm_match("\"[^\"]*\"", "string.quoted.double.ardel"),
                                        tm_match("'[^']*'", "string.quoted.single.ardel"),
                                        tm_match("[\"'].*$", "invalid.illegal.unterminated-string.ardel")}));
    rules.push_back(tm_rule("directives",
                            {tm_match("(?i)#" + alternation(ONIG, v.directives) + "\\b", "keyword.control.directive.ardel"),
                             tm_match("#[A-Za-z_]\\w*", "invalid.illegal.directive.ardel")}));
    rules.push_back(tm_rule("keys", {tm_match("(?i)<" + key + ">", "constant.other.key.ardel")}));
    rules.push_back(tm_rule(
        "numbers", {tm_match("\\b" + std::string(ONIG_NUMBER) + "\\b", "constant.numeric.ardel"),
                    tm_match("\\b[0-9]\\w*", "invalid.illegal.number.ardel")}));
    rules.push_back(tm_rule("editor-constants",
                            {tm_match("(?i)\\b_+" + constant_names(ONIG, v.constants) + "_+\\b",
                                      "support.constant.editor.ardel"),
                             tm_match("\\b_(?:\\w*_)?\\b", "invalid.illegal.unknown-constant.ardel")}));
    rules.push_back(tm_rule("words",
                            {tm_match("(?i)\\b" + alternation(ONIG, v.keywords) + "\\b", "keyword.control.ardel"),
                             tm_match("(?i)\\b" + alternation(ONIG, v.operator_words) + "\\b", "keyword.operator.word.ardel"),
                             tm_match("(?i)\\b" + alternation(ONIG, v.predefined) + "\\b", "constant.language.ardel"),
                             tm_match("(?i)\\b" + alternation(ONIG, v.commands) + "\\b", "support.function.builtin.ardel")}));
    for (size_t i = 0; i < rules.size(); i++) s += rules[i] + (i + 1 < rules.size() ? ",\n" : "\n");
    s += "  }\n}\n";
    return s;
}

}  // namespace syngen
