// The preprocessor on real sources: a small stand-in for the parsers reads every token,
// hands "#" to the directive handler and "$" to the raw-line handler, and records what the
// parsers would see. Checked: the tokens that survive conditionals and includes, the
// messages printed with their positions, if_depth, defined constants and the raw lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "compiler_setup.h"
#include "front/pp.h"
#include "output/out.h"

namespace {

class PpTest : public ::testing::Test {
protected:
    ScratchDir dir;

    void SetUp() override { reset(); }

    // A fresh compilation; cases that run one after another in a test start so too.
    void reset() { compiler_setup(); }

    // Writes the main source, opens it and runs the stand-in parser over it. Returns the
    // tokens that reached the parser: identifiers and strings by their text, numbers by
    // their value, others as "?".
    std::string run(const std::string& text, const char* name = "t.s") {
        std::string seen;
        int count = 0;
        RUN_TRAPPED({
            begin_source(text, name);
            while (cur_token.code != TOK_EOF) {
                if (cur_token.code == TOK_HASH) {
                    pp_handle_directive();
                    continue;
                }
                if (cur_token.code == TOK_DOLLAR) {
                    pp_handle_raw_line();
                    continue;
                }
                if (count++ > 0) seen += " ";
                if (cur_token.code == TOK_NUMBER)
                    seen += std::to_string(cur_token.value);
                else if (cur_token.code == TOK_IDENT || cur_token.code == TOK_STRLIT)
                    seen += std::string(cur_token.text, size_t(cur_token.length));
                else
                    seen += "?";
                lex_next_token();
            }
            pp_check_end_of_source();
        });
        return seen;
    }

    bool ended() const { return trap_exit_code != -1; }
};

// ---- Conditionals ----

struct CondCase {
    const char* source;
    const char* tokens;  // what the parser sees
};

TEST_F(PpTest, ConditionsChooseTheBranch) {
    const CondCase cases[] = {
        // Directive names in any letter case are the same directive.
        {"#ifdef WIN32\nyes\n#else\nno\n#endif\n", "yes"},
        {"#IfDef WIN32\nyes\n#Else\nno\n#EndIf\n", "yes"},
        {"#IFDEF WIN32\nyes\n#ELSE\nno\n#ENDIF\n", "yes"},
        {"#ifdef win32\nyes\n#endif\n", "yes"},
        {"#ifdef NoSuchName\nyes\n#else\nno\n#endif\n", "no"},
        {"#ifndef NoSuchName\nyes\n#endif\nafter\n", "yes after"},
        {"#ifndef True\nyes\n#endif\nafter\n", "after"},
        {"#if defined(WIN32)\nyes\n#else\nno\n#endif\n", "yes"},
        {"#if defined(Nothing)\nyes\n#else\nno\n#endif\n", "no"},
        {"#if EDITOR_VERSION >= 0x4500\nyes\n#else\nno\n#endif\n", "yes"},
        {"#if 0\nyes\n#endif\n", ""},
        {"#if 1\nyes\n#endif\n", "yes"},
        // The predefined _UI_MACRO_ is reached by the existence tests (no message).
        {"#ifdef _UI_MACRO_\nyes\n#endif\n", "yes"},
        {"#if defined(_UI_MACRO_)\nyes\n#endif\n", "yes"},
        // Tokens after the name on the directive's line belong to the branch.
        {"#ifdef WIN32 x\n#endif\n", "x"},
        // Three nested conditionals in a false one are skipped with it.
        {"#if 0\n#ifdef WIN32\n#if 1\n#ifndef X\na\n#else\nb\n#endif\nc\n#endif\n"
         "#else\nd\n#endif\n#else\ne\n#endif\nf\n",
         "e f"},
        // An "#else" inside a nested skipped conditional does not stop the skip.
        {"#if 0\n#if 1\n#else\nx\n#endif\n#endif\ny\n", "y"},
        // The "#else" branch keeps its conditional open until "#endif".
        {"#if 0\na\n#else\nb\n#endif\nc\n", "b c"},
        // In skipped text "#" and the name may be apart.
        {"#if 0\n#   endif\nafter\n", "after"},
    };
    for (const CondCase& c : cases) {
        reset();
        EXPECT_EQ(run(c.source), c.tokens) << c.source;
        EXPECT_EQ(printed_messages(true), "") << c.source;
        EXPECT_FALSE(ended()) << c.source;
        EXPECT_EQ(pp_state.if_depth, 0) << c.source;
    }
}

TEST_F(PpTest, DepthCountsOpenBranches) {
    run("#if 1\n#ifdef WIN32\n#if 0\n#else\nx\n");
    // Ends with three branches open: the end-of-source check reports it.
    EXPECT_EQ(printed_messages(true), "2323 (6,1) Unmatched #if/#endif directives\n");
    EXPECT_TRUE(ended());
    EXPECT_EQ(pp_state.if_depth, 3);
}

TEST_F(PpTest, SkippedTextIsSilent) {
    // Invalid characters, an unterminated string, a bad number, an unknown _NAME_ word and
    // the message directives of a false branch give nothing.
    std::string src =
        "#if 0\n"
        "a ! ` \x80 b\n"
        "s = \"not terminated\n"
        "12ab _NO_SUCH_NAME_\n"
        "#error stop\n#warn w\n#message m\n#include \"missing.s\"\n"
        "#warning NoSuchSwitch 0\n"
        "#endif\ndone\n";
    EXPECT_EQ(run(src), "done");
    EXPECT_EQ(printed_messages(true), "");
    EXPECT_FALSE(ended());

    // A taken branch followed by an "#else" using an unknown editor constant.
    reset();
    EXPECT_EQ(run("#if 1\nyes\n#else\nx = _UNDEFINED_THING_\n#endif\n"), "yes");
    EXPECT_EQ(printed_messages(true), "");
}

TEST_F(PpTest, ConditionsReadWithoutUnknownNames) {
    // Unknown _NAME_ words in a condition are not reported (their value is 0), except the
    // first token, which is read before the condition starts.
    EXPECT_EQ(run("#if defined(_NO_SUCH_)\nyes\n#else\nno\n#endif\n"), "no");
    EXPECT_EQ(printed_messages(true), "");
    reset();
    EXPECT_EQ(run("#if _NO_SUCH_\nyes\n#else\nno\n#endif\n"), "no");
    EXPECT_EQ(printed_messages(true), "2203 (1,5) Unknown keyword '_NO_SUCH_'\n");
    // A false branch is skipped before the token after it is read.
    reset();
    EXPECT_EQ(run("#ifdef Nothing _NO_SUCH_\n_NOR_THIS_\n#endif\n"), "");
    EXPECT_EQ(printed_messages(true), "");
}

TEST_F(PpTest, DefinedIsAKeywordOnlyInConditions) {
    EXPECT_EQ(run("#if defined(WIN32)\n#endif\ndefined\n"), "defined");
    EXPECT_EQ(lex_keyword_code("defined"), TOK_IDENT);
}

TEST_F(PpTest, IfdefFindsRegisterMembers) {
    SymInsert rec = sym_insert(&sym_state.global, "Regs", SYM_CREATE_GLOBAL, 0, 1, 1);
    rec.sym->kind = KIND_VARIABLE;
    rec.sym->type = TYPE_REGISTER;
    sym_insert_member(rec.sym, "ax", 0, 1, 1);
    EXPECT_EQ(run("#ifdef Regs.ax\nyes\n#endif\n#ifdef Regs.zz\nno\n#endif\ndone\n"), "yes done");
    EXPECT_EQ(printed_messages(true), "");
}

struct FaultCase {
    const char* source;
    const char* messages;
};

TEST_F(PpTest, ConditionalFaults) {
    const FaultCase cases[] = {
        // A false "#if" without "#endif": the end of the file, with the "#if" position.
        {"x\n  #if 0\na\nb\n", "2326 (5,1) Unexpected end of file in '#if' started at (2,3)\n"},
        {"#ifdef Nothing\n#if 1\n#endif\n",
         "2326 (4,1) Unexpected end of file in '#if' started at (1,1)\n"},
        // "#" as the last token of a skipped branch.
        {"#if 0\n#", "2326 (2,2) Unexpected end of file in '#if' started at (1,1)\n"},
        // A true one: the end-of-source check.
        {"#if 1\nx\n", "2323 (3,1) Unmatched #if/#endif directives\n"},
        {"x\n #endif\n", "2323 (2,2) Unmatched #if/#endif directives\n"},
        // "#else" with no conditional skips to an "#endif", then reports at the "#else".
        {"a\n  #else\nb\n#endif\nc\n", "2323 (2,3) No #if directive\n"},
        {"#else\nb\n", "2326 (3,1) Unexpected end of file in '#if' started at (1,1)\n"},
        // Unknown directives in skipped text end the run.
        {"#if 0\n#foo\n#endif\n", "2323 (2,2) Unknown compiler directive '#foo'\n"},
        {"#if 0\n# 5\n#endif\n", "2323 (2,3) Unknown compiler directive '#5'\n"},
    };
    for (const FaultCase& c : cases) {
        reset();
        run(c.source);
        EXPECT_EQ(printed_messages(true), c.messages) << c.source;
        EXPECT_TRUE(ended()) << c.source;
    }
}

TEST_F(PpTest, UnknownDirectiveInActiveText) {
    // A note at the "#"; the name stays for the parser.
    EXPECT_EQ(run("a\n  #pragma once\n"), "a pragma once");
    EXPECT_EQ(printed_messages(true), "0007 (2,3) Unknown compiler directive '#pragma'\n");
    EXPECT_FALSE(ended());
    // A blank after "#" leaves no name: the directive is unknown.
    reset();
    EXPECT_EQ(run("# ifdef WIN32\n"), " ifdef WIN32");
    EXPECT_EQ(printed_messages(true), "0007 (1,1) Unknown compiler directive '#'\n");
    // The note is switched with the other messages of number 7.
    reset();
    EXPECT_EQ(run("#warning MessageDirective 0\n#pragma\n#message hi\n"), "pragma");
    EXPECT_EQ(printed_messages(true), "");
}

// ---- Definitions, switches, messages ----

TEST_F(PpTest, DefineMakesIntegerConstants) {
    EXPECT_EQ(run("#define LIMIT 10\n#define Letter 'A'\n#define Twice LIMIT\n"
                  "#if LIMIT > 5\nbig\n#else\nsmall\n#endif\n"),
              "big");
    EXPECT_EQ(printed_messages(true), "");
    const char* names[] = {"LIMIT", "Letter", "Twice"};
    const int32_t values[] = {10, 65, 10};
    for (int i = 0; i < 3; i++) {
        Symbol* s = sym_find_in(&sym_state.global, names[i]);
        ASSERT_NE(s, nullptr) << names[i];
        EXPECT_EQ(s->value, values[i]) << names[i];
        EXPECT_EQ(s->type, TYPE_INTEGER) << names[i];
        EXPECT_EQ(s->kind, KIND_VARIABLE) << names[i];
        EXPECT_TRUE(s->flags & SYM_CONSTANT) << names[i];
    }
}

TEST_F(PpTest, DefineFaults) {
    const FaultCase cases[] = {
        {"#define True 2\n", "2327 (1,9) duplicate identifier 'True'\n"},
        {"#define while 2\n", "2342 (1,9) Reserved keyword 'while'\n"},
    };
    for (const FaultCase& c : cases) {
        reset();
        run(c.source);
        EXPECT_EQ(printed_messages(true), c.messages) << c.source;
    }
}

TEST_F(PpTest, WarningSwitches) {
    run("#warning StringTruncated 0\n");
    EXPECT_EQ(printed_messages(true), "");
    EXPECT_FALSE(diag_state.warning_switches[WARN_StringTruncated]);
    // Names are case-insensitive; any value but 0 turns the switch on.
    reset();
    run("#warning stringtruncated 0\n#warning STRINGTRUNCATED 7\n");
    EXPECT_TRUE(diag_state.warning_switches[WARN_StringTruncated]);
    // A switched-off message is neither printed nor counted.
    reset();
    run("#warning WarnDirective 0\n#warn quiet\n#warning WarnDirective 1\n#warn loud\n");
    EXPECT_EQ(printed_messages(true), "1109 (4,7) Warn directive: loud\n");
    EXPECT_EQ(diag_state.message_count, 1);
    // An unknown name: the message, and the name stays for the parser.
    reset();
    EXPECT_EQ(run("#warning NoSuchSwitch 0\n"), "NoSuchSwitch 0");
    EXPECT_EQ(printed_messages(true), "2229 (1,10) Unknown warning parameter 'NoSuchSwitch'\n");
}

TEST_F(PpTest, MessageDirectives) {
    // One token each: a string's characters, a name's spelling, a number's digits; the
    // rest of the line goes to the parser.
    EXPECT_EQ(run("#message \"hello there\"\n#warn Careful more\n#message 0x10\n"), "more");
    EXPECT_EQ(printed_messages(true),
              "0007 (1,10) Message directive: hello there\n"
              "1109 (2,7) Warn directive: Careful\n"
              "0007 (3,10) Message directive: 0x10\n");
    EXPECT_EQ(diag_state.exit_code, SEVERITY_WARNING);
    EXPECT_FALSE(ended());

    reset();
    EXPECT_EQ(run("a\n#error \"Stop here\"\nb\n"), "a");
    EXPECT_EQ(printed_messages(true), "2350 (2,8) Error directive: Stop here\n");
    EXPECT_TRUE(ended());
    EXPECT_EQ(trap_exit_code, SEVERITY_ERROR);
}

// ---- Includes ----

TEST_F(PpTest, IncludeReadsTheFileInPlace) {
    ScratchDir::write("inc.s", "in1\nin2");
    EXPECT_EQ(run("before\n#include \"inc.s\" after\nlast\n"), "before in1 in2 after last");
    EXPECT_EQ(printed_messages(true), "");
}

TEST_F(PpTest, MessagesNameTheIncludedFile) {
    ScratchDir::write("inc.s", "\n  #message inside\n");
    run("#message main\n#include \"inc.s\"\n#message back\n");
    EXPECT_EQ(printed_messages(true),
              "0007 (1,10) Message directive: main\n"
              "File: inc.s\n"
              "0007 (2,12) Message directive: inside\n"
              "File: t.s\n"
              "0007 (3,10) Message directive: back\n");
}

TEST_F(PpTest, BracketedIncludeUsesTheMainSourceDirectory) {
    mkdir("src", 0755);
    mkdir("src/lib", 0755);
    // The include in src/lib/a.s names b.s in brackets: src/b.s, not src/lib/b.s.
    ScratchDir::write("src/lib/a.s", "a\n#include [\"b.s\"]\n");
    ScratchDir::write("src/b.s", "main_dir_b");
    ScratchDir::write("src/lib/b.s", "lib_dir_b");
    ScratchDir::write("b.s", "cwd_b");
    EXPECT_EQ(run("#include \"src/lib/a.s\"\n#include [ \"b.s\" ] done\n", "src/main.s"),
              "a main_dir_b main_dir_b done");
    EXPECT_EQ(printed_messages(true), "");
}

TEST_F(PpTest, IncludeFaults) {
    const FaultCase cases[] = {
        {"#include nothing\n", "2322 (1,10) filename expected\n"},
        {"#include [\"b.s\"\n", "2322 (2,1) filename expected\n"},
        {"#include [b.s]\n", "2322 (1,11) filename expected\n"},
        {"\n #include \"missing.s\"\n", "2305 (2,11) Error opening file 'missing.s'\n"},
        {"#ifexist 5\n#endif\n", "2322 (1,10) filename expected\n"},
    };
    for (const FaultCase& c : cases) {
        reset();
        run(c.source);
        EXPECT_EQ(printed_messages(true), c.messages) << c.source;
        EXPECT_TRUE(ended()) << c.source;
    }
}

TEST_F(PpTest, SelfIncludeStopsAtTheTenthNesting) {
    // The main source and nine nested includes fit; the tenth include does not.
    ScratchDir::write("self.s", "x\n#include \"self.s\"\n");
    EXPECT_EQ(run("#include \"self.s\"\n"), "x x x x x x x x x");
    EXPECT_EQ(printed_messages(true), "File: self.s\n2317 (2,10) Too many files open\n");
    EXPECT_TRUE(ended());
}

TEST_F(PpTest, ConditionalsSpanIncludeFiles) {
    // Opened in the main source, closed in the included file.
    ScratchDir::write("close.s", "inside\n#endif\n");
    EXPECT_EQ(run("#if 1\n#include \"close.s\"\nafter\n"), "inside after");
    EXPECT_EQ(printed_messages(true), "");
    EXPECT_EQ(pp_state.if_depth, 0);
    // A false branch in an included file is skipped on into the including file.
    reset();
    ScratchDir::write("open.s", "#ifdef Nothing\nhidden\n");
    EXPECT_EQ(run("#include \"open.s\"\nhidden too\n#else\nshown\n#endif\n"), "shown");
    EXPECT_EQ(printed_messages(true), "");
    EXPECT_EQ(pp_state.if_depth, 0);
}

TEST_F(PpTest, FileExistenceConditions) {
    ScratchDir::write("here.s", "");
    mkdir("adir", 0755);
    ScratchDir::write(".hidden", "");
    const CondCase cases[] = {
        {"#ifexist \"here.s\"\nyes\n#endif\n", "yes"},
        {"#ifexist \"HERE.S\"\nyes\n#endif\n", "yes"},
        {"#ifexist \"gone.s\"\nyes\n#else\nno\n#endif\n", "no"},
        {"#ifnexist \"gone.s\"\nyes\n#endif\n", "yes"},
        {"#ifexist [\"here.s\"] x\n#endif\n", "x"},
        // Directories and hidden files do not count.
        {"#ifexist \"adir\"\nyes\n#else\nno\n#endif\n", "no"},
        {"#ifexist \".hidden\"\nyes\n#else\nno\n#endif\n", "no"},
    };
    for (const CondCase& c : cases) {
        reset();
        EXPECT_EQ(run(c.source), c.tokens) << c.source;
        EXPECT_EQ(printed_messages(true), "") << c.source;
    }
}

// ---- Raw lines ----

TEST_F(PpTest, RawLinesGoToTheCompiledFile) {
    EXPECT_EQ(run("$ First line\nx\n$ second\n$\n$third\n"), "x");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out_state.first_raw),
                          size_t(out_state.first_raw_length)),
              "First line");
    // Entries: 16-bit length, then the characters; "$" alone is an empty line; the
    // character right after "$" is dropped whatever it is.
    std::string block(out_state.raw_lines.begin(), out_state.raw_lines.end());
    EXPECT_EQ(block, std::string("\x06\x00second\x00\x00\x04\x00hird", 2 + 6 + 2 + 2 + 4));
    EXPECT_EQ(printed_messages(true), "");
}

TEST_F(PpTest, RawLinesCutToFitSaySo) {
    // The first line keeps 256 characters, later ones 255 (what a packed entry holds).
    std::string src = "$ " + std::string(256, 'a') + "\n$ " + std::string(300, 'b') + "\n$ " +
                      std::string(255, 'c') + "\n  $ " + std::string(257, 'd') + "\n";
    run(src);
    EXPECT_EQ(out_state.first_raw_length, 256);
    EXPECT_EQ(out_state.raw_lines.size(), size_t(3 * (2 + 255)));
    EXPECT_EQ(printed_messages(true),
              "1105 (2,1) String truncated\n"
              "1105 (4,3) String truncated\n");
    reset();
    run("$ " + std::string(257, 'a') + "\n");
    EXPECT_EQ(out_state.first_raw_length, 256);
    EXPECT_EQ(printed_messages(true), "1105 (1,1) String truncated\n");
}

// ---- Tables ----

TEST(PpTable, DirectiveNames) {
    EXPECT_EQ(pp_find_directive("include"), PP_INCLUDE);
    EXPECT_EQ(pp_find_directive("IFNEXIST"), PP_IFNEXIST);
    EXPECT_EQ(pp_find_directive("Message"), PP_MESSAGE);
    EXPECT_EQ(pp_find_directive("warn"), PP_WARN);
    EXPECT_EQ(pp_find_directive("warning"), PP_WARNING);
    EXPECT_EQ(pp_find_directive("war"), PP_UNKNOWN);
    EXPECT_EQ(pp_find_directive(""), PP_UNKNOWN);
}

}  // namespace
