// Calls of every built-in command with the wrong arguments, generated from the command
// table: one argument too many, one too few, and a value of the wrong kind in each place.
// Each call is a whole compilation in this process; it must stop with the argument-list
// message at the right place and write nothing, and the well-formed call it was made
// from must compile. A crash ends the test binary; an accepted call fails the case.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiler_setup.h"
#include "program_run.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"
#include "tables/params.h"

namespace {

// Declarations that give every kind of argument something to name: a register record,
// a key definition, a command map, a menu, a data and a help definition, a procedure,
// and in Main an integer n and a string s, all given values.
const char* const kHead =
    "register r\n"
    "keydef K\n"
    "<F1> BegLine()\n"
    "end\n"
    "cmdmap CM\n"
    "[BegLine] EndLine()\n"
    "end\n"
    "menu M()\n"
    "    \"&a\", BegLine()\n"
    "end\n"
    "datadef D\n"
    "    \"x\"\n"
    "end\n"
    "helpdef H\n"
    "    \"x\"\n"
    "end\n"
    "proc P()\n"
    "end\n"
    "proc Main()\n"
    "  integer n\n"
    "  string s[10]\n"
    "  n = 0\n"
    "  s = \"\"\n"
    "  r.ax = 0\n";
constexpr int kCallLine = 25;     // the line after kHead
constexpr int kCallColumn = 3;    // the call is indented by two blanks

// A well-formed argument for a parameter of each type word.
const char* valid_argument(int32_t type) {
    switch (type) {
    case PARAM_INTEGER: return "1";
    case PARAM_CHARACTER: return "\"a\"";
    case PARAM_STRING: return "\"a\"";
    case PARAM_STRING_PARAM: return "\"a\"";
    case PARAM_PROC: return "P";
    case PARAM_REGISTER: return "r";
    case PARAM_ANY_VARIABLE: return "n";
    case PARAM_VAR_INTEGER: return "n";
    case PARAM_VAR_STRING: return "s";
    case PARAM_KEYDEF: return "K";
    case PARAM_CMDMAP: return "CM";
    case PARAM_MENU: return "M";
    case PARAM_MENU_OR_INTEGER: return "n";
    case PARAM_DATADEF: return "D";
    case PARAM_HELPDEF: return "H";
    default: return nullptr;
    }
}

// An argument of the wrong kind for each type word, and the message the argument-list
// compiler gives it: expressions of the other class are a type mismatch or "numeric
// expression expected"; names of the wrong kind are "'%s' type expected" or "%s expected".
// The type mismatch is found once the value has been read, so it stands at the token after
// the argument; the others stand at the argument.
struct WrongArgument {
    const char* text;
    int number;
    const char* message;
    bool after = false;
};

WrongArgument wrong_argument(int32_t type) {
    switch (type) {
    case PARAM_INTEGER: return {"\"x\"", 336, "numeric expression expected"};
    case PARAM_CHARACTER:
    case PARAM_STRING:
    case PARAM_STRING_PARAM: return {"1", 302, "type mismatch error", true};
    case PARAM_PROC: return {"1", 336, "'Proc' type expected"};
    case PARAM_REGISTER: return {"1", 336, "'Register' type expected"};
    case PARAM_ANY_VARIABLE: return {"1", 336, "variable expected"};
    case PARAM_VAR_INTEGER: return {"s", 336, "Integer variable expected"};
    case PARAM_VAR_STRING: return {"n", 336, "String variable expected"};
    case PARAM_KEYDEF: return {"1", 336, "'KeyDef' type expected"};
    case PARAM_CMDMAP: return {"1", 336, "'CmdMap' type expected"};
    case PARAM_MENU: return {"1", 336, "'Menu' type expected"};
    case PARAM_MENU_OR_INTEGER: return {"s", 336, "Integer variable expected"};
    case PARAM_DATADEF: return {"1", 336, "'Data' type expected"};
    case PARAM_HELPDEF: return {"1", 336, "'Help' type expected"};
    default: return {nullptr, 0, nullptr};
    }
}

// What a missing value is told when the argument list meets ")" in its place.
WrongArgument missing_argument(int32_t type) {
    switch (type) {
    case PARAM_INTEGER:
    case PARAM_CHARACTER:
    case PARAM_STRING:
    case PARAM_STRING_PARAM: return {")", 204, "Unknown operand ')'"};
    default: {
        WrongArgument w = wrong_argument(type);
        w.text = ")";
        return w;
    }
    }
}

// A message line as the diagnostics print it at the call's line.
std::string message_line(int number, int column, const std::string& text) {
    const char* tag = number >= 200 ? "Error   2" : number >= 100 ? "Warning 1" : "Note    0";
    char position[32];
    std::snprintf(position, sizeof position, " (%d,%d)", kCallLine, column);
    std::string pos = position;
    pos.resize(12, ' ');
    char code[8];
    std::snprintf(code, sizeof code, "%03d ", number % 1000);
    return tag + std::string(code) + pos + text;
}

// A call being built: its text and the column of each argument.
struct Call {
    std::string text;
    std::vector<int> columns;   // column of each argument's first character
    int close_column = 0;       // column of ")"
};

Call make_call(const char* name, const std::vector<std::string>& args) {
    Call c;
    c.text = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); i++) {
        if (i > 0) c.text += ", ";
        c.columns.push_back(kCallColumn + int(c.text.size()));
        c.text += args[i];
    }
    c.close_column = kCallColumn + int(c.text.size());
    c.text += ")";
    return c;
}

// The column of the "," that starts argument i (i > 0).
int comma_column(const Call& c, size_t i) { return c.columns[i] - 2; }

struct Outcome {
    int exit_code;
    std::vector<std::string> messages;   // the printed message lines, in order
    bool wrote_output;
};

class CommandArgumentsTest : public ::testing::Test {
protected:
    ScratchDir dir;

    Outcome compile(const std::string& call, bool internal) {
        const char* source = internal ? "t.si" : "t.s";
        ScratchDir::write(source, std::string(kHead) + "  " + call + "\nend\n");
        trap_reset();
        Outcome out{run_program({"-q", source}), {}, ScratchDir::exists("t.mac")};
        for (const std::string& line : printed_lines(trap_output))
            if (line.rfind("Error ", 0) == 0 || line.rfind("Warning ", 0) == 0 ||
                line.rfind("Note ", 0) == 0)
                out.messages.push_back(line);
        std::remove("t.mac");
        return out;
    }
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        file_init();
    }
};

// The entry a call by this name uses when it has arguments.
const BuiltinEntry& argument_form(int index) {
    return builtin_entry(builtin_call_entry(index, true));
}

bool callable_by_name(const BuiltinEntry& e) {
    // "+" rows are reached through the name before them; Str, ChrSet and KeyName are
    // keywords, compiled as intrinsic forms.
    return std::strchr(e.name, '+') == nullptr && std::strcmp(e.name, "Str") != 0 &&
           std::strcmp(e.name, "ChrSet") != 0 && std::strcmp(e.name, "KeyName") != 0;
}

// The messages a call of the command must print before the argument's own: error 227
// for a command that is not available.
std::vector<std::string> hint_lines(const BuiltinEntry& e) {
    if (!e.hint) return {};
    return {message_line(227, kCallColumn,
                         "'" + std::string(e.name) + "' not supported in the Win32 version. " + e.hint)};
}

// One bad call: it must stop at the expected message (after any hint) and write nothing.
void expect_refused(const Outcome& got, const BuiltinEntry& e, const std::string& call,
                    const std::string& expected) {
    std::vector<std::string> want = hint_lines(e);
    want.push_back(expected);
    ASSERT_GE(got.messages.size(), want.size()) << call;
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(got.messages[i], want[i]) << call;
    EXPECT_EQ(got.exit_code, 2) << call;
    EXPECT_FALSE(got.wrote_output) << call;
}

TEST_F(CommandArgumentsTest, EveryCommandRefusesWrongArgumentLists) {
    int checked = 0;
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& named = builtin_entry(i);
        if (!callable_by_name(named)) continue;
        const BuiltinEntry& e = argument_form(i);
        int cls = builtin_class(e);
        if (cls != BUILTIN_ORDINARY) continue;   // configuration and format classes: below
        SCOPED_TRACE(named.name);
        bool internal = named.si_only != 0;
        int n = builtin_param_count(e);

        std::vector<std::string> valid;
        for (int k = 0; k < n; k++) {
            const char* a = valid_argument(builtin_param_type(e, k));
            ASSERT_NE(a, nullptr) << "type " << builtin_param_type(e, k);
            valid.push_back(a);
        }

        // The well-formed call compiles: only the hint of an unavailable command is said.
        Call good = make_call(named.name, valid);
        Outcome ok = compile(good.text, internal);
        if (named.hint) {
            std::vector<std::string> errors;
            for (const std::string& m : ok.messages)
                if (m.rfind("Error", 0) == 0) errors.push_back(m);
            EXPECT_EQ(errors, hint_lines(named)) << good.text;
        } else {
            for (const std::string& m : ok.messages) EXPECT_NE(m.rfind("Error", 0), 0u) << good.text << ": " << m;
            EXPECT_LE(ok.exit_code, 1) << good.text;
            EXPECT_TRUE(ok.wrote_output) << good.text;
        }

        // One argument too many: the ")" the list should end at is missing. A command
        // without parameters that takes a repeat count accepts one number first.
        std::vector<std::string> more = valid;
        if (n == 0 && builtin_repeatable(e)) more.push_back("1");
        more.push_back("1");
        Call many = make_call(named.name, more);
        int at = more.size() == 1 ? many.columns[0] : comma_column(many, more.size() - 1);
        expect_refused(compile(many.text, internal), named, many.text,
                       message_line(336, at, "')' expected"));

        // A repeat count must be a number.
        if (n == 0 && builtin_repeatable(e)) {
            Call bad = make_call(named.name, {"\"x\""});
            expect_refused(compile(bad.text, internal), named, bad.text,
                           message_line(336, bad.columns[0], "numeric expression expected"));
        }

        // A value of the wrong kind in each place, the others well formed.
        for (int k = 0; k < n; k++) {
            WrongArgument w = wrong_argument(builtin_param_type(e, k));
            std::vector<std::string> args = valid;
            args[k] = w.text;
            Call bad = make_call(named.name, args);
            int column = bad.columns[k] + (w.after ? int(std::strlen(w.text)) : 0);
            expect_refused(compile(bad.text, internal), named, bad.text,
                           message_line(w.number, column, w.message));
        }

        // One argument too few: the last one that may not be left out is missing. With no
        // argument at all a bare command is called instead, and a single parameter that
        // may be left empty takes -1: neither is a short list.
        int required = n - e.optional;
        if (required >= 1) {
            std::vector<std::string> fewer(valid.begin(), valid.begin() + (required - 1));
            Call few = make_call(named.name, fewer);
            bool bare = builtin_class(named) == BUILTIN_BARE;
            bool empty_allowed = (builtin_param_mode(e, 0) & PASS_MAY_BE_EMPTY) && n == 1;
            if (!fewer.empty()) {
                expect_refused(compile(few.text, internal), named, few.text,
                               message_line(336, few.close_column, "',' expected"));
            } else if (!bare && !empty_allowed) {
                WrongArgument w = missing_argument(builtin_param_type(e, 0));
                expect_refused(compile(few.text, internal), named, few.text,
                               message_line(w.number, few.close_column, w.message));
            }
        }
        checked++;
    }
    // Every ordinary command reachable by its name was called (the table has 797 rows, of
    // which the "+" rows, three keywords and 13 special-class commands are not such).
    EXPECT_GT(checked, 700);
}

// The configuration and formatted-text classes read their arguments by rules of their own.
TEST_F(CommandArgumentsTest, SpecialClassesRefuseWrongArgumentLists) {
    struct Message {
        int number;
        int column;
        const char* text;
    };
    struct Case {
        const char* call;
        bool internal;
        std::vector<Message> first;   // the messages the call starts with
    } cases[] = {
        {"Query(TabWidth, 1)", false, {{336, 17, "')' expected"}}},
        {"Query(1)", false, {{336, 9, "configuration variable expected"}}},
        {"Set(TabWidth)", false, {{336, 15, "',' expected"}}},
        {"Toggle()", false, {{336, 10, "configuration variable expected"}}},
        {"QueryInt(1, 2)", true, {{336, 13, "')' expected"}}},
        {"QueryStr(\"x\")", true, {{336, 12, "numeric expression expected"}}},
        {"SetInt(1)", true, {{336, 11, "',' expected"}}},
        {"SetStr(1, 2)", true, {{302, 14, "type mismatch error"}}},
        {"ToggleInt()", true, {{204, 13, "Unknown operand ')'"}}},
        {"Message()", false, {{204, 11, "Unknown operand ')'"}, {345, 11, "String or Numeric expression expected"}}},
        // A ";" is always followed by an item; ")" is none.
        {"Write(1;)", false, {{204, 11, "Unknown operand ')'"}, {345, 11, "String or Numeric expression expected"}}},
        {"WriteLine(P)", false, {{336, 14, "'(' expected"}}},
    };
    for (const Case& c : cases) {
        Outcome got = compile(c.call, c.internal);
        ASSERT_GE(got.messages.size(), c.first.size()) << c.call;
        for (size_t i = 0; i < c.first.size(); i++)
            EXPECT_EQ(got.messages[i], message_line(c.first[i].number, c.first[i].column, c.first[i].text))
                << c.call;
        EXPECT_EQ(got.exit_code, 2) << c.call;
        EXPECT_FALSE(got.wrote_output) << c.call;
    }
}

}  // namespace
