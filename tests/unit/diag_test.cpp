// Diagnostics and console output, run in-process: the console is captured through the
// platform write hook and the end of the process is turned into a jump back to the test.
// Pins whole lines: the 13-character tag, the 12-character position, "File: " headers,
// report mode 1, the warning switches, the 256-message limit and the exit code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/opt.h"
#include "front/expect.h"
#include "front/lex.h"
#include "platform/plat.h"
#include "run_trap.h"
#include "symbols/sym.h"

namespace {

// An alias, not a copy: clearing `console` clears the captured text itself, which lets a test
// check just the output that follows.
std::string& console = trap_output;

// Runs f in a trapped run; true when it ended the process (trap_exit_code holds the code).
template <typename F>
bool ends_run(F f) {
    // -1 marks a run that came back by itself. A run that ended leaves its exit code here instead,
    // so the test below tells the two apart.
    trap_exit_code = -1;
    run_trapped(f);
    return trap_exit_code != -1;
}

// The order here is line, column, while the reporters take column, line. Reporters without
// position arguments read these fields, so the values set here show up in the expected text.
// `text` must fit the token's buffer with its terminating zero.
void set_token(int code, const char* text, int line, int column, int file) {
    cur_token.code = code;
    std::strcpy(cur_token.text, text);
    cur_token.length = int32_t(std::strlen(text));
    cur_token.line = line;
    cur_token.column = column;
    cur_token.file = file;
}

// Fresh records for one run, with three sources in the name list as if they had been
// opened (file_init releases the list again).
void fresh_run() {
    trap_reset();
    const char* names[] = {"main.s", "inc\\util.s", "other.s"};
    int n = int(sizeof names / sizeof names[0]);
    file_state.source_names = static_cast<char**>(mem_allocate(n * long(sizeof(char*))));
    for (int i = 0; i < n; i++) {
        file_state.source_names[i] = static_cast<char*>(mem_allocate(long(std::strlen(names[i])) + 1));
        std::strcpy(file_state.source_names[i], names[i]);
    }
    // Just n slots were allocated, so count and capacity are equal and the list is full.
    file_state.source_name_count = file_state.source_name_capacity = n;
    set_token(TOK_IDENT, "word", 3, 7, 0);
}

class DiagTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_run(); }
    // The hooks are cleared after the reset, so the platform layer ends with neither of them set,
    // whatever the reset did to them.
    void TearDown() override {
        trap_reset();
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
    }
};

// The code shown is the class digit times 1000 plus the number: 105 is a warning and gives 1105,
// 214 an error and gives 2214. All cases name file 0, for which no header is printed after a fresh
// reset.
TEST_F(DiagTest, MessageLineLayout) {
    struct Case {
        int number, line, column;
        const char* text;
        const char* expected;
    };
    // The 12 position characters include the blank before the parenthesis. " (123456,78)" fills
    // them exactly, so the text follows at once; one more digit makes 13 and the closing
    // parenthesis is lost. A line end inside the text is kept, so the '-z' case ends with two.
    const Case cases[] = {
        {7, 1, 1, "Message directive: hi", "Note    0007  (1,1)      Message directive: hi\n"},
        {105, 12, 5, "String truncated", "Warning 1105  (12,5)     String truncated\n"},
        {214, 9, 10, "duplicate label 'x'", "Error   2214  (9,10)     duplicate label 'x'\n"},
        {201, 0, 0, "Invalid option '-z'\n", "Error   2201  (0,0)      Invalid option '-z'\n\n"},
        {214, 123456, 78, "t", "Error   2214  (123456,78)t\n"},   // exactly 12 characters
        {214, 1234567, 78, "t", "Error   2214  (1234567,78t\n"},   // cut after the 12th
        {214, -1, -1, "t", "Error   2214  (-1,-1)    t\n"},
    };
    for (const Case& c : cases) {
        console.clear();
        // The arguments go column first, then line, the reverse of the table's fields and of the
        // printed "(line,column)".
        diag_report(c.text, c.column, c.line, 0, c.number);
        EXPECT_EQ(console, c.expected) << "message " << c.number;
    }
    // Clearing the console leaves the counters alone, so they add up over the table: seven
    // messages, of which 7 is a note, 105 a warning and the other five are errors.
    EXPECT_EQ(diag_state.message_count, 7);
    EXPECT_EQ(diag_state.error_count, 5);
    EXPECT_EQ(diag_state.exit_code, SEVERITY_ERROR);
}

// In this file's cases, error numbers in the 300s end the run, unless report mode 1 is set, while
// those in the 200s let it go on. The message line must be out before the run ends.
TEST_F(DiagTest, FatalMessageEndsTheRunAfterItsLine) {
    EXPECT_TRUE(ends_run([] { diag_report("String not terminated", 5, 12, 0, 330); }));
    EXPECT_EQ(console, "Error   2330  (12,5)     String not terminated\n");
    EXPECT_EQ(trap_exit_code, 2);
}

TEST_F(DiagTest, FileHeaderWhenTheFileChanges) {
    con_put_line("");
    // The header has to be asked for here, because a message in file 0 right after the reset
    // prints none. It leaves its line open, and message "a" ends that line before printing its
    // own.
    con_file_header(0);
    diag_report("a", 1, 2, 0, 214);
    diag_report("b", 1, 3, 0, 214);
    diag_report("c", 4, 1, 1, 214);
    // Only the last header is remembered, so going back to file 0 names main.s a second time.
    diag_report("d", 1, 5, 0, 214);
    // -1 stands for no file: the header is printed with an empty name, and -1 becomes the
    // remembered number like any other.
    diag_report("e", 1, 0, -1, 214);
    EXPECT_EQ(console,
              "\n"
              "File: main.s\n"
              "Error   2214  (2,1)      a\n"
              "Error   2214  (3,1)      b\n"
              "File: inc\\util.s\n"
              "Error   2214  (1,4)      c\n"
              "File: main.s\n"
              "Error   2214  (5,1)      d\n"
              "File: \n"
              "Error   2214  (0,1)      e\n");
    EXPECT_EQ(diag_state.last_header_file, -1);
}

// In this mode an error takes the warning class in its tag, code and exit code, so 330 shows as
// 1330, and a number that is otherwise fatal lets the run continue.
TEST_F(DiagTest, ReportModeInstallShowsErrorsAsWarnings) {
    diag_state.report_mode = REPORT_MODE_INSTALL;
    EXPECT_FALSE(ends_run([] { diag_report("String not terminated", 5, 12, 0, 330); }));
    diag_report("Error burning in configuration in 'k32.exe'", 0, 0, 0, 228);
    EXPECT_EQ(console,
              "Warning 1330  (12,5)     String not terminated\n"
              "Warning 1228  (0,0)      Error burning in configuration in 'k32.exe'\n");
    EXPECT_EQ(diag_state.exit_code, SEVERITY_WARNING);
    // The error counter goes by the message's own class, not the one shown: both lines read
    // "Warning", yet both count as errors.
    EXPECT_EQ(diag_state.error_count, 2);

    diag_state.report_mode = 0;  // silent
    diag_report("x", 1, 1, 0, 214);
    // Still 2 from the messages above: in mode 0 a message is not even counted.
    EXPECT_EQ(diag_state.message_count, 2);
}

TEST_F(DiagTest, ExitCodeIsTheHighestClass) {
    struct Case {
        std::vector<int> numbers;
        int exit_code;
    };
    // The pairs {7, 105} and {105, 7} show that order does not matter, and {7, 214, 105} that a
    // later warning does not lower an error's 2.
    const Case cases[] = {
        {{7}, 0}, {{7, 105}, 1}, {{105, 7}, 1}, {{7, 214, 105}, 2}, {{}, 0},
    };
    for (const Case& c : cases) {
        fresh_run();
        for (int n : c.numbers) diag_report("m", 1, 1, 0, n);
        EXPECT_EQ(diag_state.exit_code, c.exit_code);
    }
    // The last table entry reported nothing, so the exit code is 0 at this point. Raising it to 1
    // takes effect, and the later call with 0 must leave it at 1.
    diag_raise_exit_code(1);
    EXPECT_EQ(diag_state.exit_code, 1);
    diag_raise_exit_code(0);
    EXPECT_EQ(diag_state.exit_code, 1);
}

TEST_F(DiagTest, SwitchedOffWarningsAreNeitherPrintedNorCounted) {
    // Warning names are looked up without regard to case, but only as a whole: the shortened
    // "DivideByZer" further down finds nothing.
    int w = diag_find_warning("dividebyzero");
    ASSERT_EQ(w, WARN_DivideByZero);
    diag_set_warning(w, false);
    // File 1 is used on purpose: it differs from the last header's file, so a message that got
    // through would print a header as well.
    diag_msg_at(MSG_DIVISION_BY_ZERO, 1, 1, 1);
    EXPECT_EQ(console, "");  // not even the file header
    EXPECT_EQ(diag_state.message_count, 0);
    EXPECT_EQ(diag_state.exit_code, 0);

    // Both texts numbered 7 are governed by the one switch.
    diag_set_warning(diag_find_warning("MESSAGEDIRECTIVE"), false);
    diag_msg_at(MSG_UNKNOWN_DIRECTIVE_NOTE, 1, 1, 0, "foo");
    EXPECT_EQ(console, "");
    diag_set_warning(w, true);
    diag_msg_at(MSG_DIVISION_BY_ZERO, 2, 4, 0);
    EXPECT_EQ(console, "Warning 1103  (4,2)      Division by zero\n");
    EXPECT_EQ(diag_state.exit_code, 1);

    EXPECT_EQ(diag_find_warning("DivideByZer"), NO_WARNING);
    EXPECT_EQ(diag_find_warning("NotUsed"), WARN_NotUsed);
    // Ties the last name of the warning table to the last index, so a table and an enumeration
    // that drift apart in length are noticed here.
    EXPECT_EQ(diag_find_warning("WarnDirective"), WARN_COUNT - 1);
}

// Number 8 has no entry in the warning table. The internal error that replaces it stands at the
// current token, (4,2), not at the (1,1) passed with the message.
TEST_F(DiagTest, NumberOutsideTheWarningTableIsAnInternalError) {
    set_token(TOK_IDENT, "x", 4, 2, 0);
    EXPECT_TRUE(ends_run([] { diag_report("m", 1, 1, 0, 8); }));
    EXPECT_EQ(console, "Error   2347  (4,2)      Warning index out of range\n");
}

// 256 messages print normally; the 257th is printed, then "Too many warnings/errors", and
// the run ends as a failed compilation (exit code 2) even when only notes or warnings were
// printed: nothing was written.
TEST_F(DiagTest, MessageLimit) {
    struct Case {
        int number;
        int exit_code;
    };
    for (Case c : {Case{7, 2}, Case{105, 2}}) {
        // The message counter must start from zero for each case, or the second one would reach
        // the limit inside the loop.
        fresh_run();
        for (int i = 0; i < MESSAGE_LIMIT; i++) diag_report("m", 1, 1, 0, c.number);
        // Reaching the limit does not end the run: the loop is not trapped, and the 256th message
        // returns like the others. Only the next one goes over.
        EXPECT_EQ(diag_state.message_count, MESSAGE_LIMIT);
        console.clear();
        int number = c.number;
        EXPECT_TRUE(ends_run([number] { diag_report("last", 1, 2, 0, number); }));
        std::string tag = c.number == 7 ? "Note    0007" : "Warning 1105";
        EXPECT_EQ(console, tag + "  (2,1)      last\nToo many warnings/errors\n");
        EXPECT_EQ(trap_exit_code, c.exit_code);
    }
}

TEST_F(DiagTest, FixedReporters) {
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing. Those that need
        // another token set it themselves, which works because they run after the loop has set the
        // default one.
        void (*report)();
        const char* expected;
        bool fatal;
    };
    // diag_syntax_error chooses its message by the token: 326 at the end of the file, 346 for an
    // invalid character, otherwise 333. The character's code is printed as an unsigned byte, so
    // \xe9 gives 0xe9 without sign extension. diag_out_of_memory ignores the token and reports at
    // (0,0).
    const Case cases[] = {
        {[] { diag_syntax_error(); }, "Error   2333  (3,7)      syntax error\n", true},
        {[] { set_token(TOK_EOF, "", 3, 7, 0); diag_syntax_error(); },
         "Error   2326  (3,7)      Unexpected end-of-file\n", true},
        {[] { set_token(TOK_INVALID, "!", 3, 7, 0); diag_syntax_error(); },
         "Error   2346  (3,7)      Invalid character '!' (0x21)\n", true},
        {[] { set_token(TOK_INVALID, "\xe9", 3, 7, 0); diag_invalid_char(); },
         "Error   2346  (3,7)      Invalid character '\xe9' (0xe9)\n", true},
        {[] { diag_undefined_symbol_here(); },
         "Error   2335  (3,7)      Undefined symbol 'word' encountered\n", true},
        {[] { diag_unknown_keyword(); }, "Error   2203  (3,7)      Unknown keyword 'word'\n", false},
        {[] { diag_type_mismatch_here(); }, "Error   2302  (3,7)      type mismatch error\n", true},
        {[] { diag_macro_too_long(); }, "Error   2332  (3,7)      Macro too long\n", true},
        {[] { diag_out_of_memory(); }, "Error   2304  (0,0)      Out of Memory\n", true},
        {[] { diag_expected("filename"); }, "Error   2336  (3,7)      filename expected\n", true},
        {[] { diag_report_internal("Fixup error"); }, "Error   2347  (3,7)      Fixup error\n", true},
        {[] { diag_string_truncated(2, 9, 0); }, "Warning 1105  (9,2)      String truncated\n", false},
        {[] { diag_duplicate_key(2, 9, 0); },
         "Warning 1106  (9,2)      Duplicate key defined... ignored\n", false},
        {[] { diag_redeclaration(2, 9, 0, "p"); },
         "Error   2217  (9,2)      Error in redeclaration of 'p'\n", false},
        {[] { diag_duplicate_identifier(-1, -1, 0, "True"); },
         "Error   2327  (-1,-1)    duplicate identifier 'True'\n", true},
        {[] { diag_reserved_keyword(2, 9, 0, "while"); },
         "Error   2342  (9,2)      Reserved keyword 'while'\n", true},
        {[] { diag_undefined_symbol(2, 9, 0, "q"); },
         "Error   2335  (9,2)      Undefined symbol 'q' encountered\n", true},
        {[] { diag_type_mismatch(2, 9, 0); }, "Error   2302  (9,2)      type mismatch error\n", true},
    };
    for (const Case& c : cases) {
        fresh_run();
        console.clear();
        set_token(TOK_IDENT, "word", 3, 7, 0);
        // Checks both directions: a fatal reporter must not return, and one that is not fatal must
        // not end the run.
        EXPECT_EQ(ends_run(c.report), c.fatal) << c.expected;
        EXPECT_EQ(console, c.expected);
    }
}

TEST_F(DiagTest, EofInsideUsesTheReaderPosition) {
    // Three positions differ here so that a mix-up shows: the message stands at the reader's
    // (40,3), the text names the start (10,3) passed in, and the token's (10,2) must not appear.
    reader.line = 40;
    reader.column = 3;
    set_token(TOK_SLASH, "/", 10, 2, 1);
    // File 1 is the token's file; marking it as already named keeps a header line out of the
    // expected text.
    diag_state.last_header_file = 1;
    EXPECT_TRUE(ends_run([] { diag_eof_inside("comment", 10, 3); }));
    EXPECT_EQ(console, "Error   2326  (40,3)     Unexpected end of file in comment started at (10,3)\n");
}

TEST_F(DiagTest, GeneralMessagesUseTheLastNamedFile) {
    // A general message has no file or position of its own. It takes the file named last, so no
    // second header appears, and it prints (0,0).
    con_file_header(2);
    diag_msg_general(MSG_UNDEFINED_FIXUP, int32_t(12), int32_t(40));
    EXPECT_EQ(console, "File: other.s\nError   2225  (0,0)      Undefined Fixup  Origin: 12   Destination: 40\n");
}

TEST_F(DiagTest, OpenLineRule) {
    // con_put leaves the line unmarked, but con_dot marks it open, so the warning first ends
    // "Compiling....." with a line end. The three dots of the text and two calls make five.
    con_put("Compiling...");
    con_dot();
    con_dot();
    diag_report("w", 1, 1, 0, 105);
    con_put("Writing");
    con_write(" more");
    con_close_open_line();  // con_put alone does not mark the line open
    // "Writing more" was never marked open, so the header follows it on the same line. The header
    // does mark its line open: the first close below ends it, and the second finds nothing to do.
    con_file_header(1);
    con_close_open_line();
    con_close_open_line();
    con_write_line("Too many parameters");
    EXPECT_EQ(console,
              "Compiling.....\n"
              "Warning 1105  (1,1)      w\n"
              "Writing more"
              "File: inc\\util.s\n"
              "Too many parameters\n");
}

TEST_F(DiagTest, BannerComesFirstOnceUnlessQuiet) {
    // The banner is tied to the first output of a run, whichever call makes it; the second line
    // written must not bring it again.
    opt_state.quiet = false;
    con_write_line("Too many parameters");
    con_write_line("x");
    const std::string banner_first_line = "Ardel Compiler V4.50.5 - 2025 Apr 14 (12411)\n";
    ASSERT_EQ(console.compare(0, banner_first_line.size(), banner_first_line), 0) << console;
    // The second banner line is only required to have some text. What follows it is pinned
    // exactly: one blank line, then the two lines written.
    size_t notice_end = console.find('\n', banner_first_line.size());
    ASSERT_NE(notice_end, std::string::npos);
    EXPECT_GT(notice_end, banner_first_line.size());  // a notice line of some text
    EXPECT_EQ(console.substr(notice_end + 1), "\nToo many parameters\nx\n");
    EXPECT_TRUE(diag_state.banner_shown);

    fresh_run();
    opt_state.quiet = true;
    console.clear();
    // In quiet mode even the first output of a run brings no banner, so the dot stands alone.
    con_dot();
    EXPECT_EQ(console, ".");
}

// ---- The "expected" reporters (all 336, fatal, at the current token) ----

TEST_F(DiagTest, ExpectReportsWhatIsMissing) {
    struct Case {
        bool (*expect)();
        const char* text;
    };
    const Case cases[] = {
        {[] { return expect_lparen(); }, "'(' expected"},
        {[] { return expect_rparen(); }, "')' expected"},
        {[] { return expect_lbracket(); }, "'[' expected"},
        {[] { return expect_rbracket(); }, "']' expected"},
        {[] { return expect_comma(); }, "',' expected"},
        {[] { return expect_assign(); }, "'=' expected"},
        {[] { return expect_token(TOK_COLON); }, "':' expected"},
        {[] { return expect_token(TOK_DOT); }, "'.' expected"},
        {[] { return expect_token(TOK_SEMICOLON); }, "';' expected"},
        {[] { return expect_text("filename", TOK_STRLIT); }, "filename expected"},
        {[] { return expect_identifier("label"); }, "label identifier expected"},
    };
    for (const Case& c : cases) {
        fresh_run();
        console.clear();
        // A number satisfies none of the expectations in the table, so one token serves for every
        // row.
        set_token(TOK_NUMBER, "12", 5, 9, 0);
        EXPECT_TRUE(ends_run([&c] { c.expect(); })) << c.text;
        EXPECT_EQ(console, std::string("Error   2336  (5,9)      ") + c.text + "\n");
    }
}

// expect_keyword names the keyword that stands in the expected one's place; a token that
// is no keyword there is an internal error.
TEST_F(DiagTest, ExpectKeywordNamesTheKeywordFound) {
    // The keyword table has to be loaded first, since the message gets the name 'end' by looking
    // up the token's code there.
    lex_load_keywords();
    set_token(TOK_END, "end", 5, 9, 0);
    EXPECT_TRUE(ends_run([] { expect_keyword(TOK_ENDIF); }));
    EXPECT_EQ(console, "Error   2336  (5,9)      'end' keyword expected\n");
    fresh_run();
    console.clear();
    set_token(TOK_NUMBER, "12", 5, 9, 0);
    EXPECT_TRUE(ends_run([] { expect_keyword(TOK_ENDIF); }));
    EXPECT_EQ(console, "Error   2347  (5,9)      Unknown keyword\n");
}

TEST_F(DiagTest, ExpectTypedWantsASymbolOfThatKind) {
    sym_init();
    // The name is entered as "Tools" and looked up as "TOOLS". The kind is set afterwards by hand,
    // as it is what sym_expect_typed compares.
    Symbol* menu = sym_insert(&sym_state.global, "Tools", SYM_CREATE_GLOBAL, 0, 1, 1).sym;
    ASSERT_NE(menu, nullptr);
    menu->kind = KIND_MENU;
    set_token(TOK_IDENT, "TOOLS", 5, 9, 0);
    EXPECT_EQ(sym_expect_typed("Menu", KIND_MENU), menu);  // found case-insensitively
    EXPECT_EQ(console, "");
    Symbol* found = nullptr;
    EXPECT_TRUE(ends_run([&found] { found = sym_expect_typed("Proc", KIND_PROC); }));
    EXPECT_EQ(console, "Error   2336  (5,9)      'Proc' type expected\n");
    // Because the error now returns, the result can be checked: a symbol of the wrong kind is
    // still handed back, while an unknown name gives null. Both cases report the same message, so
    // callers must not take a non-null result as proof of the right kind.
    diag_state.report_mode = REPORT_MODE_INSTALL;  // not fatal: the symbol comes back
    console.clear();
    EXPECT_EQ(sym_expect_typed("Proc", KIND_PROC), menu);
    set_token(TOK_IDENT, "nothing", 5, 9, 0);
    EXPECT_EQ(sym_expect_typed("Proc", KIND_PROC), nullptr);
    EXPECT_EQ(console,
              "Warning 1336  (5,9)      'Proc' type expected\n"
              "Warning 1336  (5,9)      'Proc' type expected\n");
    sym_init();
}

// The lines of --diagnostics=gnu and --diagnostics=json, as built from what the console
// would show: its class (an error in report mode 1 shows as a warning), its code, and the
// position, or none at (0,0) and (-1,-1).
TEST(DiagMachineLine, GnuAndJsonForms) {
    // `shown` is the class on display and `number` the message's own; both are needed, as 335
    // shown as an error reads "fatal error", but 321 shown as a warning reads just "warning".
    struct Case {
        int form;
        const char* text;
        int column, line;
        const char* file;
        int shown, number, code;
        const char* expected;
    };
    // Without a position the gnu line starts with the program name, even if a file is given, as
    // for x.ui, and the JSON position fields are null. Line ends at either end of the text are
    // dropped. Gnu pads the code to four digits, [0007], while JSON writes the plain number 7.
    const Case cases[] = {
        {DIAG_FORM_GNU, "Undefined symbol 'y' encountered", 9, 3, "e.s", SEVERITY_ERROR, 335, 2335,
         "e.s:3:9: fatal error: Undefined symbol 'y' encountered [2335]"},
        {DIAG_FORM_GNU, "duplicate label 'x'", 1, 12, "inc\\u.s", SEVERITY_ERROR, 214, 2214,
         "inc\\u.s:12:1: error: duplicate label 'x' [2214]"},
        {DIAG_FORM_GNU, "Version number mismatch", 0, 0, "x.ui", SEVERITY_WARNING, 321, 1321,
         "ardc32: warning: Version number mismatch [1321]"},
        {DIAG_FORM_GNU, "Message directive: hi", 10, 1, "a.s", SEVERITY_NOTE, 7, 7,
         "a.s:1:10: note: Message directive: hi [0007]"},
        {DIAG_FORM_GNU, "Invalid option '-z'\n", 0, 0, "", SEVERITY_ERROR, 201, 2201,
         "ardc32: error: Invalid option '-z' [2201]"},
        {DIAG_FORM_GNU, "duplicate identifier 'True'", -1, -1, "", SEVERITY_ERROR, 327, 2327,
         "ardc32: fatal error: duplicate identifier 'True' [2327]"},
        {DIAG_FORM_GNU, "\n(a.s:1:2) LDLITINT x may not work\n", 5, 2, "a.s", SEVERITY_ERROR, 347, 2347,
         "a.s:2:5: fatal error: (a.s:1:2) LDLITINT x may not work [2347]"},
        {DIAG_FORM_JSON, "say \"hi\" \\ there", 10, 1, "u.inc", SEVERITY_NOTE, 7, 7,
         "{\"file\":\"u.inc\",\"line\":1,\"column\":10,\"class\":\"note\",\"number\":7,"
         "\"text\":\"say \\\"hi\\\" \\\\ there\"}"},
        {DIAG_FORM_JSON, "Error opening file 'x.s'", 0, 0, "", SEVERITY_ERROR, 305, 2305,
         "{\"file\":null,\"line\":null,\"column\":null,\"class\":\"fatal error\",\"number\":2305,"
         "\"text\":\"Error opening file 'x.s'\"}"},
        // Bytes: valid UTF-8 passes, a lone byte from 128 up is the character of its number,
        // control characters are escaped, and inner line ends of the text became blanks.
        {DIAG_FORM_JSON, "caf\xc3\xa9 \xe9\t\x01\nend", 2, 4, "d\xe9j\xc3\xa0.s", SEVERITY_WARNING, 105, 1105,
         "{\"file\":\"d\\u00e9j\xc3\xa0.s\",\"line\":4,\"column\":2,\"class\":\"warning\",\"number\":1105,"
         "\"text\":\"caf\xc3\xa9 \\u00e9\\t\\u0001 end\"}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(diag_machine_line(c.form, c.text, c.column, c.line, c.file, c.shown,
                                                c.number, c.code)),
                  c.expected);
}

// In the gnu form the message line goes to standard error; the console keeps its header
// and ends an open line where the message line would have ended it.
TEST_F(DiagTest, GnuFormWritesMessageLinesToStandardError) {
    // Static because the hook's lambda captures nothing and can reach only objects of static
    // lifetime; it is cleared next so that a repeated run of the test starts empty.
    static std::string errors;
    errors.clear();
    plat_state.error_hook = [](const char* text, size_t size) { errors.append(text, size); };
    diag_set_form(DIAG_FORM_GNU);
    con_file_header(0);
    con_dot();
    EXPECT_TRUE(ends_run([] { diag_report("syntax error", 4, 2, 1, 333); }));
    // The dot lands on the still open header line of main.s. The message in file 1 ends that line,
    // prints its own header and ends that too, although the message line itself goes to the other
    // stream.
    EXPECT_EQ(console, "File: main.s.\nFile: inc\\util.s\n");
    EXPECT_EQ(errors, "inc\\util.s:2:4: fatal error: syntax error [2333]\n");
    EXPECT_EQ(diag_state.exit_code, SEVERITY_ERROR);
    // TearDown clears the exit and write hooks by name but not this one, so the test takes it back
    // itself.
    plat_state.error_hook = nullptr;
}

}  // namespace
