// The lexer on real source files: each case writes a source, opens it as the main source
// and reads tokens, checking codes, texts, values, positions and the messages printed
// (the console and the end of the run are caught through the platform's hooks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "base/fold.h"
#include "compiler_setup.h"

namespace {

// Both tables are expanded into case labels, so a new token or keyword gets its name here without
// an edit. KW_OP expands to nothing because operator words such as "not" carry TOK_ codes that the
// token table already names; a second label for the same code would not compile.
const char* token_name(int code) {
    switch (code) {
#define TOK(name, code, spelling) case code: return #name;
#include "tables/tokens.def"
#undef TOK
#define KW(text, name, code) case code: return #name;
#define KW_OP(text, name)
#include "tables/keywords.def"
#undef KW
#undef KW_OP
    }
    // A code found in neither table shows up as "?" in the compared string, so the mismatch is
    // visible in the test's output.
    return "?";
}

// The lexer works on global state (cur_token, lex_state, diag_state). A test that lexes several
// sources therefore calls SetUp() again before each further open().
class LexTest : public CompilerTest {
protected:
    // Writes the source and opens it as the main source.
    void open(const std::string& text, const char* name = "t.s") { open_source(text, name); }

    // Every token up to the end of the file, "NAME" or "NAME:text" or "NAME=value".
    std::string tokens(int limit = 200) {
        // Reading stops after the end of the file or after limit tokens, whichever comes first.
        // cur_token then still holds the last token read, so a test can stop halfway, look at
        // position() and go on from there.
        std::string out;
        for (int i = 0; i < limit; i++) {
            int code = lex_next_token();
            if (!out.empty()) out += " ";
            out += token_name(code);
            // The text is cut by cur_token.length and not by its terminator, so a wrong length
            // changes the result as well.
            if (code == TOK_IDENT || code == TOK_STRLIT || code == TOK_KEY)
                out += ":" + std::string(cur_token.text, cur_token.length);
            else if (code == TOK_NUMBER)
                out += "=" + std::to_string(cur_token.value);
            // The name is appended before this check, which is why complete expected strings end
            // in "EOF" and those from a limited call need not.
            if (code == TOK_EOF) break;
        }
        return out;
    }

    // Gives "line,column" of the current token, both counted from 1.
    std::string position() {
        return std::to_string(cur_token.line) + "," + std::to_string(cur_token.column);
    }
};

// Runs f; true when it ended the run (a fatal message).
template <typename F>
bool ends_run(F f) {
    // RUN_TRAPPED catches the end of the run that f may cause. An exit code still at -1 means f
    // came back by itself.
    RUN_TRAPPED(f());
    return trap_exit_code != -1;
}

// The expected side is written in the format of tokens(): names joined by single blanks.
struct TokenCase {
    const char* source;
    const char* tokens;
};

// ---- Token sequences ----

TEST_F(LexTest, TokenSequences) {
    // "1..5" checks that a number stops before "..", and "whilex" that a keyword must match the
    // whole word. In the blanks case the literal is split before "d" because the escape \x1a would
    // otherwise take the d as a further hex digit.
    const TokenCase cases[] = {
        {"a<=b", "IDENT:a LE IDENT:b EOF"},
        {"x == y", "IDENT:x EQEQ IDENT:y EOF"},
        {"1..5", "NUMBER=1 DOTDOT NUMBER=5 EOF"},
        {"a.b", "IDENT:a DOT IDENT:b EOF"},
        {"x = y", "IDENT:x ASSIGN IDENT:y EOF"},
        {"x <> y > z >= w < v", "IDENT:x NE IDENT:y GT IDENT:z GE IDENT:w LT IDENT:v EOF"},
        {"& ^ , # $ : [ ( - + ] ) ; ~ | * /",
         "AMP CARET COMMA HASH DOLLAR COLON LBRACKET LPAREN MINUS PLUS RBRACKET RPAREN "
         "SEMICOLON TILDE BAR STAR SLASH EOF"},
        {"not mod shr shl in and or", "NOT MOD SHR SHL IN AND OR EOF"},
        {"IF If if Integer PROTECTED endconfig", "IF IF IF INTEGER PROTECTED ENDCONFIG EOF"},
        {"whilex while_ defined", "IDENT:whilex IDENT:while_ IDENT:defined EOF"},
        // Blanks: tab, form feed and Ctrl-Z separate tokens like a blank.
        {"a\tb\fc\x1a" "d", "IDENT:a IDENT:b IDENT:c IDENT:d EOF"},
        {"", "EOF"},
    };
    for (const TokenCase& c : cases) {
        // Each source needs its own fresh start; gtest itself calls SetUp() just once for the
        // whole test.
        SetUp();
        open(c.source);
        EXPECT_EQ(tokens(), c.tokens) << "source: " << c.source;
        EXPECT_EQ(printed_messages(), "") << "source: " << c.source;
    }
}

TEST_F(LexTest, EveryKeywordIsFoundInEitherCase) {
    // The list is made from the same table as the keywords. KW entries bring a plain number, KW_OP
    // entries the code of the operator token they stand for.
    struct Kw { const char* text; int code; };
    const Kw list[] = {
#define KW(text, name, code) {text, code},
#define KW_OP(text, name) {text, TOK_##name},
#include "tables/keywords.def"
#undef KW
#undef KW_OP
    };
    for (const Kw& k : list) {
        EXPECT_EQ(lex_keyword_code(k.text), k.code) << k.text;
        std::string upper = k.text;
        for (char& ch : upper) ch = char(fold_upper(ch));
        EXPECT_EQ(lex_keyword_code(upper.c_str()), k.code) << upper;
    }
    // The loop above takes text and code from one table and so cannot notice a renumbering. These
    // written-out numbers pin some codes, and "whilst" shows that a near miss stays an identifier.
    EXPECT_EQ(lex_keyword_code("by"), 28);
    EXPECT_EQ(lex_keyword_code("String"), 70);
    EXPECT_EQ(lex_keyword_code("OtherWise"), 85);
    EXPECT_EQ(lex_keyword_code("protected"), 86);
    EXPECT_EQ(lex_keyword_code("whilst"), TOK_IDENT);
}

TEST_F(LexTest, DefinedIsAKeywordOnlyWhileAdded) {
    EXPECT_EQ(lex_keyword_code("defined"), TOK_IDENT);
    // An added word is found in either case, like the built-in ones, and removing it makes it a
    // plain identifier again.
    lex_add_keyword("defined", TOK_DEFINED);
    EXPECT_EQ(lex_keyword_code("DEFINED"), TOK_DEFINED);
    lex_remove_keyword("defined");
    EXPECT_EQ(lex_keyword_code("defined"), TOK_IDENT);
}

TEST_F(LexTest, TheLastTokenWithoutLineEndIsFollowedByEofForever) {
    open("x 12");
    EXPECT_EQ(tokens(), "IDENT:x NUMBER=12 EOF");
    // Reading past the end is allowed and repeats EOF, so a caller may look again without
    // remembering that it was reached.
    EXPECT_EQ(lex_next_token(), TOK_EOF);
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

// ---- Positions and line ends ----

TEST_F(LexTest, LineEndsAndColumns) {
    // CR LF, CR alone and LF alone end one line each; LF CR ends two. A tab is one column.
    open("a\r\nb\rc\nd\n\re\n\tf  g");
    const char* expect[] = {"a 1,1", "b 2,1", "c 3,1", "d 4,1", "e 6,1", "f 7,2", "g 7,5"};
    for (const char* e : expect) {
        ASSERT_EQ(lex_next_token(), TOK_IDENT);
        EXPECT_EQ(std::string(cur_token.text) + " " + position(), e);
        // The main source has file number 0; an included file gets a higher one.
        EXPECT_EQ(cur_token.file, 0);
    }
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

TEST_F(LexTest, TokensAcrossReadBlocks) {
    // The reader refills every 4095 bytes: a name and a string that straddle a block
    // boundary still arrive whole.
    std::string src(4090, ' ');
    // After 4090 blanks the twelve-letter name fills bytes 4091 to 4102, so its first five letters
    // end the first block and the other seven come with the next refill.
    src += "abcdefghijkl 'straddling text' z";
    open(src);
    EXPECT_EQ(tokens(), "IDENT:abcdefghijkl STRLIT:straddling text IDENT:z EOF");
    src = std::string(4094, '\n') + "last";
    SetUp();
    open(src);
    EXPECT_EQ(tokens(), "IDENT:last EOF");
    EXPECT_EQ(cur_token.line, 4095);
}

TEST_F(LexTest, CommentsNamesAndBlanksAcrossReadBlocksKeepTheirPositions) {
    // Comments, names, numbers and blanks are passed over a block of the reader at a time;
    // each piece is moved across the boundary of the first block (4095 bytes), and every
    // token must start where the text says.
    const std::string long_name = std::string(64, 'q') + "dropped";
    const std::string tail = "/* block\ncomment * / **/  name_abcdefghij 1234567 // line comment\n" +
                             long_name + "\t\t end/**/x";
    for (int shift = 4060; shift <= 4100; shift++) {
        SetUp();
        // "head" and the blanks together fill shift bytes, so the tail starts at offset shift
        // whatever its value.
        std::string src = "head" + std::string(shift - 4, ' ') + tail;
        open(src);
        std::string got, want;
        size_t from = 0;
        for (const char* word : {"head", "name_abcdefghij", "1234567", long_name.c_str(), "end", "x"}) {
            // The search goes on from the end of the previous word, so the words must be listed in
            // source order; a short one such as "x" could otherwise match too early.
            size_t at = src.find(word, from);
            from = at + std::strlen(word);
            size_t line_start = src.rfind('\n', at);
            // Offsets count from 0 and columns from 1. On the first line the column is at + 1;
            // later, the distance to the preceding LF is already right: an LF at 10 and a word at
            // 11 give column 1.
            size_t column = line_start == std::string::npos ? at + 1 : at - line_start;
            int line = 1 + int(std::count(src.begin(), src.begin() + long(at), '\n'));
            // The expected text is cut to 64 characters as the lexer does with names; shorter
            // words pass unchanged.
            want += std::string(word).substr(0, 64) + "@" + std::to_string(line) + "," + std::to_string(column) + " ";
            int code = lex_next_token();
            got += (code == TOK_NUMBER ? std::to_string(cur_token.value) : std::string(cur_token.text)) + "@" +
                   position() + " ";
        }
        EXPECT_EQ(got, want) << "shift " << shift;
        EXPECT_EQ(lex_next_token(), TOK_EOF);
    }
}

// Most tokens are read straight from the block buffer; whatever the block does not hold
// whole goes through the general scanners. Both must give the same tokens, positions,
// hashes and messages: each sample is lexed with and without the block scanner, moved
// across the end of the first block (4095 bytes) a byte at a time.
TEST_F(LexTest, TheBlockScannerAgreesWithTheGeneralScanners) {
    const std::string long_name = std::string(70, 'w');
    const std::string long_blanks = "a" + std::string(40, ' ') + "b \t\t \t  \f \x1a  c\n" + std::string(17, ' ') +
                                    "d\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\te";
    const std::string samples[] = {
        long_blanks,
        "x // one\n// two\r\n   // three\r//\n// four\ty\n\t// five\n\n",
        "a /* one\r\n two\r three\n * ** / *x*/ b /***/ c /*\n*/<F2> d /* *\\/ */ e/**//**/f\n/*\r*/<=A>",
        "name Name_2 _x9 integer INTEGER Proc endwhile otherwise by\tto\f\x1a downto",
        "12 0x1F 1Fh 101b 1_000 08h8 0x 2147483648 4294967297 0 7",
        "123456789012345678901234567890123456789 12345678901234567890123456789012x 1b",
        "'single' \"double\" '' \"it's\" 'a\"b'",
        "a==b a=b 1..5 a.b a>=b a>b a<=b a<>b a<b\n<F1> x\n<=A> y",
        "& ^ , # $ : [ ( - + ] ) ; ~ | * / x/y",
        "x // line comment\ny /* block\n * comment */ z/**/w",
        "cr\rcrlf\r\nlf\n\r\n\n  \t indented",
        "_INCLUSIVE_ _Column_ _NO_SUCH_ _ __",
    };
    // Lexes src from a fresh start and returns everything a caller can see of each token, followed
    // by the messages, as one string. Comparing two such strings thus compares the two ways of
    // scanning in full. The switch must be set before the first token is read.
    auto run = [&](const std::string& src, bool general) {
        SetUp();
        open(src);
        lex_state.general_scan_only = general;
        std::string out;
        for (int i = 0; i < 400; i++) {
            int code = lex_next_token();
            // Text and length are written separately since they can differ: an editor constant
            // keeps its word as text with a length of 0. The "#" records whether a hash was
            // delivered, so the two ways must agree on that too.
            out += std::to_string(code) + ":" + std::string(cur_token.text) + ":" + std::to_string(cur_token.length) +
                   "=" + std::to_string(cur_token.value) + "@" + std::to_string(cur_token.file) + "," +
                   position() + (cur_token.text_hashed ? "#" : "") + " ";
            // Equal output would not reveal a wrong hash, as the hash itself is not in the string.
            // It is checked here against one computed from the text.
            if (cur_token.text_hashed) {
                EXPECT_EQ(cur_token.text_hash, fold_hash(cur_token.text, std::strlen(cur_token.text)));
            }
            if (code == TOK_EOF) break;
        }
        return out + "\n" + printed_messages();
    };
    for (const std::string& sample : samples) {
        std::string text = sample + " " + long_name + "\nend";
        // At the first shift the source is 4093 bytes long and ends just inside the block; at the
        // last, the text starts in the second block. In between, the boundary passes through every
        // byte of it. The arithmetic is unsigned and shift - 4 is a count of blanks, so a text
        // must stay within 4089 bytes.
        for (size_t shift = 4095 - text.size() - 2; shift <= 4096; shift++) {
            std::string src = "head" + std::string(shift - 4, ' ') + text;
            EXPECT_EQ(run(src, false), run(src, true)) << sample << " at " << shift;
        }
    }
    // A source that ends in a line comment: the "/" the comment began with is the text the
    // end of the file is delivered with.
    for (const char* ending : {"x // last", "x //", "x // last\n", "x // last\r\n  ", "x /* closed */",
                               "x /* closed\r\n*/\n"}) {
        // The nine bytes of "x // last" end at byte 4089 for the first shift, exactly at 4095 for
        // shift 4086, and lie wholly in the second block from 4095 on.
        for (size_t shift = 4080; shift <= 4100; shift++) {
            std::string src = "head" + std::string(shift - 4, ' ') + ending;
            EXPECT_EQ(run(src, false), run(src, true)) << ending << " at " << shift;
        }
    }
}

// ---- Words ----

TEST_F(LexTest, IdentifiersKeepTheirFirst64Characters) {
    std::string first64(64, 'n');
    // The two names differ after character 64 alone, so the lexer delivers the same text for both.
    open(first64 + "AAAAAA " + first64 + "BBBBBB");
    ASSERT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_EQ(std::string(cur_token.text), first64);
    EXPECT_EQ(cur_token.length, 64);
    ASSERT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_EQ(std::string(cur_token.text), first64);
    // The first name has 70 characters and the blank is column 71, hence 72.
    EXPECT_EQ(cur_token.column, 72);  // the dropped characters were still consumed
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

TEST_F(LexTest, EditorConstantWords) {
    // Words like these are looked up without regard to case and delivered as plain numbers. The
    // value can be negative, as for _ATEOL_, and the name may hold digits and inner underscores.
    open("_INCLUSIVE_ _COLUMN_ _non_inclusive_ _Q_U_I_E_T_ _ATEOL_ _25LINES_");
    EXPECT_EQ(tokens(), "NUMBER=1 NUMBER=8 NUMBER=2 NUMBER=1 NUMBER=-1 NUMBER=1 EOF");
    EXPECT_EQ(printed_messages(), "");

    SetUp();
    open("_Column_");
    lex_next_token();
    EXPECT_EQ(std::string(cur_token.text), "_Column_");  // the word as written
    // Length 0 goes with the number token although the text is there, so code that needs the word
    // must read it up to its terminator.
    EXPECT_EQ(cur_token.length, 0);
}

TEST_F(LexTest, UnknownEditorConstantIsReportedAndReadsAsZero) {
    // An unknown word is an error but does not stop the run: it reads as 0 and lexing goes on.
    // Each message gives the column of the word's first character, and each raises the error count
    // by one.
    open("x _NO_SUCH_ _ __\n  _LINES_");
    EXPECT_EQ(tokens(), "IDENT:x NUMBER=0 NUMBER=0 NUMBER=0 NUMBER=0 EOF");
    EXPECT_EQ(printed_messages(),
              "2203 (1,3) Unknown keyword '_NO_SUCH_'\n"
              "2203 (1,13) Unknown keyword '_'\n"
              "2203 (1,15) Unknown keyword '__'\n"
              "2203 (2,3) Unknown keyword '_LINES_'\n");
    EXPECT_EQ(diag_state.error_count, 4);
}

TEST_F(LexTest, UnknownEditorConstantIsSilentWhileSkippingOrNotReporting) {
    open("_NO_SUCH_ _NOR_THIS_ _inclusive_");
    // Skipping and not reporting are separate switches, and either one alone silences the message.
    // The token is the same as ever, NUMBER with value 0 for an unknown word, and known words keep
    // their value.
    lex_set_skipping(true);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);
    lex_set_skipping(false);
    lex_set_report_unknown(false);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);
    EXPECT_EQ(cur_token.value, 0);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);
    EXPECT_EQ(cur_token.value, 1);
    EXPECT_EQ(printed_messages(), "");
}

// ---- Numbers ----

TEST_F(LexTest, NumberTokensInEveryRadix) {
    // A 0x prefix decides before a suffix: "0X1b" is hexadecimal 27, not binary. A leading zero
    // means nothing, so "017" is 17. Values wrap at 32 bits: 2147483648 becomes -2147483648 and
    // 4294967297 becomes 1.
    open("31 0x1F 1Fh 1fH 101b 0x 0b 0X1b 017 2147483648 4294967297 7FFFFFFFh 0FFFFFFFFh");
    EXPECT_EQ(tokens(),
              "NUMBER=31 NUMBER=31 NUMBER=31 NUMBER=31 NUMBER=5 NUMBER=0 NUMBER=0 NUMBER=27 "
              "NUMBER=17 NUMBER=-2147483648 NUMBER=1 NUMBER=2147483647 NUMBER=-1 EOF");
    EXPECT_EQ(printed_messages(), "");
}

TEST_F(LexTest, InvalidNumbersAreReportedAtTheirToken) {
    // The value is what was read before the first digit that does not fit. "12ab" ends in b and is
    // taken as binary, so 1 is read and the 2 stops it; "08h8" has no suffix at its end and gives
    // decimal 8. The rest of the word is dropped with a single message.
    open("1_000 08h8\n  12ab 19b 0xg");
    EXPECT_EQ(tokens(), "NUMBER=1 NUMBER=8 NUMBER=1 NUMBER=1 NUMBER=0 EOF");
    EXPECT_EQ(printed_messages(),
              "2205 (1,1) invalid number\n"
              "2205 (1,7) invalid number\n"
              "2205 (2,3) invalid number\n"
              "2205 (2,8) invalid number\n"
              "2205 (2,12) invalid number\n");
    EXPECT_EQ(diag_state.error_count, 5);
}

TEST_F(LexTest, InvalidNumberIsSilentWhileSkipping) {
    open("12ab");
    lex_set_skipping(true);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);
    EXPECT_EQ(printed_messages(), "");
}

// Radix 0 lets the prefix or suffix decide. The limit is the number of characters that may be
// looked at, and used is how many were consumed, including leading blanks, sign, prefix and
// suffix.
struct NumberCase {
    int radix;
    const char* text;
    int limit;
    int32_t value;
    int used;
};

TEST(LexNumber, ParseNumberTable) {
    // "\t+0x10" uses six characters: tab, sign, two of prefix and two digits. "777" in radix 8 is
    // 448 + 56 + 7 = 511, and "zz" in radix 36 is 35 * 36 + 35 = 1295.
    const NumberCase cases[] = {
        {0, "31", NUMBER_NO_LIMIT, 31, 2},
        {0, "  -12", NUMBER_NO_LIMIT, -12, 5},
        {0, "\t+0x10", NUMBER_NO_LIMIT, 16, 6},
        {0, "-101b", NUMBER_NO_LIMIT, -5, 5},
        {0, "0x", NUMBER_NO_LIMIT, 0, 2},
        {0, "b", NUMBER_NO_LIMIT, 0, 0},      // one character: no suffix, no digit
        {0, "1_000", NUMBER_NO_LIMIT, 1, 1},
        {0, "08h8", NUMBER_NO_LIMIT, 8, 2},
        {0, "1z0b", NUMBER_NO_LIMIT, 1, 1},   // the suffix counts only where digits reach it
        {0, "", NUMBER_NO_LIMIT, 0, 0},
        {8, "777", NUMBER_NO_LIMIT, 511, 3},
        {8, "0x10", NUMBER_NO_LIMIT, 0, 1},   // a given radix takes no prefix
        {36, "zz", NUMBER_NO_LIMIT, 1295, 2},
        {37, "99a", NUMBER_NO_LIMIT, 99, 2},  // outside 2..36: decimal
        {1, "12", NUMBER_NO_LIMIT, 12, 2},
        {0, "12345", 3, 123, 3},
        {0, "  12", 3, 1, 3},                 // blanks count toward the limit
        {0, "99999999999", NUMBER_NO_LIMIT, int32_t(1215752191), 11},  // wraps silently
    };
    for (const NumberCase& c : cases) {
        // No case expects -1, so a call that failed to set number_used would show.
        lex_state.number_used = -1;
        EXPECT_EQ(lex_parse_number(c.radix, c.text, c.limit), c.value) << c.text;
        EXPECT_EQ(lex_state.number_used, c.used) << c.text;
    }
    // The limit holds for one call only.
    lex_parse_number(0, "123", 1);
    EXPECT_EQ(lex_parse_number(0, "123"), 123);
}

// ---- Strings ----

TEST_F(LexTest, StringLiteralsOfBothQuoteKinds) {
    // Each kind of quote is plain text inside the other, and comment marks within a string start
    // no comment.
    open("'say \"hi\"' \"it's\" '' \"\" 'a//b /*c*/'");
    EXPECT_EQ(tokens(), "STRLIT:say \"hi\" STRLIT:it's STRLIT: STRLIT: STRLIT:a//b /*c*/ EOF");
    EXPECT_EQ(printed_messages(), "");
}

TEST_F(LexTest, StringOf1023CharactersFits) {
    // This is the longest body allowed. The closing quote must still be recognised right after it,
    // and the "x" shows that reading goes on in the right place.
    std::string body(STRING_LITERAL_MAX, 'q');
    open("'" + body + "' x");
    ASSERT_EQ(lex_next_token(), TOK_STRLIT);
    EXPECT_EQ(cur_token.length, STRING_LITERAL_MAX);
    EXPECT_EQ(std::string(cur_token.text), body);
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
}

struct FatalCase {
    const char* source;
    const char* message;
};

TEST_F(LexTest, UnterminatedStringsEndTheRun) {
    // One character over the limit gives the same message as a missing quote. The string is a
    // named variable because the table keeps just its c_str() pointer, which must stay valid
    // through the loop.
    const std::string too_long = "  '" + std::string(1024, 'q') + "'";
    const FatalCase cases[] = {
        {"x 'abc\ny'", "2330 (1,3) String not terminated\n"},
        {"x\n  \"abc", "2330 (2,3) String not terminated\n"},
        {"'abc\r'", "2330 (1,1) String not terminated\n"},
        {too_long.c_str(), "2330 (1,3) String not terminated\n"},
    };
    for (const FatalCase& c : cases) {
        SetUp();
        open(c.source);
        // The loop reads up to the offending token, which need not be the first. If no fatal
        // message comes, it stops at EOF and ends_run reports false instead of hanging.
        EXPECT_TRUE(ends_run([] {
            while (lex_next_token() != TOK_EOF) {}
        })) << c.source;
        EXPECT_EQ(printed_messages(), c.message) << c.source;
        EXPECT_EQ(trap_exit_code, 2);
    }
}

TEST_F(LexTest, SkippedStringsEndAtTheLineAndReadOnWhenLong) {
    // While skipping, an open string ends quietly at its line end, so "x" on the next line is a
    // token of its own. The long one keeps 1023 characters but is read to its closing quote;
    // otherwise the remaining letters would come out as a name.
    open("'abc\nx '" + std::string(1500, 'q') + "' y");
    lex_set_skipping(true);
    EXPECT_EQ(tokens(), "STRLIT:abc IDENT:x STRLIT:" + std::string(1023, 'q') + " IDENT:y EOF");
    EXPECT_EQ(printed_messages(), "");
}

// ---- Comments ----

TEST_F(LexTest, Comments) {
    const TokenCase cases[] = {
        {"/* one */ /* two */ word", "IDENT:word EOF"},
        {"/* outer /* inner */ x */", "IDENT:x STAR SLASH EOF"},
        {"a // rest of line ' \"\nb", "IDENT:a IDENT:b EOF"},
        {"a /* spans\n\nlines */ b", "IDENT:a IDENT:b EOF"},
        {"a/b", "IDENT:a SLASH IDENT:b EOF"},
        {"/*/ still comment */ c", "IDENT:c EOF"},
        {"/**/d/***/e", "IDENT:d IDENT:e EOF"},
        {"x // no line end", "IDENT:x EOF"},
    };
    for (const TokenCase& c : cases) {
        SetUp();
        open(c.source);
        EXPECT_EQ(tokens(), c.tokens) << c.source;
    }
    SetUp();
    open("a /* spans\n\nlines */ b");
    lex_next_token();
    lex_next_token();
    EXPECT_EQ(position(), "3,10");
}

TEST_F(LexTest, EndOfFileInsideABlockCommentEndsTheRun) {
    open("x\n  /* never\nclosed");
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_TRUE(ends_run([] { lex_next_token(); }));
    // Reported where the reader stopped, naming the column just after the "/".
    EXPECT_EQ(printed_messages(), "2326 (3,7) Unexpected end of file in comment started at (2,4)\n");
}

// ---- Invalid characters ----

TEST_F(LexTest, InvalidCharacterEndsTheRun) {
    // The message shows the character itself and its code in hex without padding, so byte 1 prints
    // as 0x1.
    const FatalCase cases[] = {
        {"a @", "2346 (1,3) Invalid character '@' (0x40)\n"},
        {"\n !", "2346 (2,2) Invalid character '!' (0x21)\n"},
        {"{", "2346 (1,1) Invalid character '{' (0x7b)\n"},
        {"\x01", "2346 (1,1) Invalid character '\x01' (0x1)\n"},
    };
    for (const FatalCase& c : cases) {
        SetUp();
        open(c.source);
        EXPECT_TRUE(ends_run([] {
            while (lex_next_token() != TOK_EOF) {}
        })) << c.source;
        EXPECT_EQ(printed_messages(), c.message) << c.source;
    }
}

TEST_F(LexTest, InvalidCharactersAreDeliveredWhenNotReported) {
    open("a \\ % \xE9 b");
    // With reporting off, each invalid character becomes one INVALID token and lexing goes on.
    // Skipping, tested below, has the same effect, and the text holds the character.
    lex_set_report_unknown(false);
    EXPECT_EQ(tokens(), "IDENT:a INVALID INVALID INVALID IDENT:b EOF");
    SetUp();
    open("? `");
    lex_set_skipping(true);
    EXPECT_EQ(lex_next_token(), TOK_INVALID);
    EXPECT_EQ(std::string(cur_token.text), "?");
    EXPECT_EQ(lex_next_token(), TOK_INVALID);
    EXPECT_EQ(printed_messages(), "");
}

// ---- Key literals ----

TEST_F(LexTest, LessThanFirstOnALineStartsAKey) {
    // A "<" counts as first on its line even after blanks or a comment. lex_next_token delivers
    // just the opening; the caller must then call lex_read_key_literal, which reads the name up to
    // ">" into cur_token. Without that call the name would be lexed as ordinary source.
    open("<F1> x\n  /* c */ <Ctrl Enter>\na < b\n<>>\n<<>");
    EXPECT_EQ(lex_next_token(), TOK_KEY);
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), "F1");
    EXPECT_EQ(cur_token.code, TOK_KEY);
    EXPECT_EQ(lex_next_token(), TOK_IDENT);

    EXPECT_EQ(lex_next_token(), TOK_KEY);
    EXPECT_EQ(position(), "2,11");
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), "Ctrl Enter");
    EXPECT_EQ(cur_token.length, 10);

    // The limit of 3 stops before the next line's "<", whose name has to be read by the key reader
    // and not by tokens().
    EXPECT_EQ(tokens(3), "IDENT:a LT IDENT:b");
    EXPECT_EQ(lex_next_token(), TOK_KEY);  // a ">" right after "<" is part of the name
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), ">");
    EXPECT_EQ(lex_next_token(), TOK_KEY);
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), "<");
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

TEST_F(LexTest, KeyStartingWithEqualsAfterLessEqual) {
    // Neither key is first on its line, so they arrive as operators: "<=" as LE and "<" as LT.
    // Called on either, the key reader turns the token into a KEY, and after LE it counts the "="
    // already consumed as the first character of the name.
    open("k = <=> <Alt=>");
    EXPECT_EQ(tokens(2), "IDENT:k ASSIGN");
    EXPECT_EQ(lex_next_token(), TOK_LE);
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), "=");
    EXPECT_EQ(cur_token.code, TOK_KEY);
    EXPECT_EQ(lex_next_token(), TOK_LT);
    lex_read_key_literal();
    EXPECT_EQ(std::string(cur_token.text), "Alt=");
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

TEST_F(LexTest, UnclosedKeyEndsTheRun) {
    // A key name may have 1023 characters: 1024 fail here, and exactly 1023 are accepted at the
    // end of the test.
    const std::string too_long = "<" + std::string(1024, 'k') + ">";
    const FatalCase cases[] = {
        {"<F1\n>", "2331 (1,1) Key not closed\n"},
        {"\n  <Alt", "2331 (2,3) Key not closed\n"},
        {too_long.c_str(), "2331 (1,1) Key not closed\n"},
    };
    for (const FatalCase& c : cases) {
        SetUp();
        open(c.source);
        EXPECT_TRUE(ends_run([] {
            lex_next_token();
            lex_read_key_literal();
        })) << c.source;
        EXPECT_EQ(printed_messages(), c.message) << c.source;
    }
    SetUp();
    open("<" + std::string(1023, 'k') + "> x");
    lex_next_token();
    lex_read_key_literal();
    EXPECT_EQ(cur_token.length, 1023);
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
}

// ---- Raw readers and the insertion ----

TEST_F(LexTest, RawDollarLines) {
    // The raw reader drops the one character after "$" and keeps the rest as it stands, trailing
    // blanks included: "first line" and two blanks make 12. In "$x" the dropped character is the
    // x, which leaves an empty text.
    open("$ first line  \n$\n$x\nnext");
    EXPECT_EQ(lex_next_token(), TOK_DOLLAR);
    lex_read_raw_line();
    EXPECT_EQ(std::string(cur_token.text), "first line  ");
    EXPECT_EQ(cur_token.length, 12);
    EXPECT_EQ(lex_next_token(), TOK_DOLLAR);
    lex_read_raw_line();  // a "$" alone is an empty line, the next line stays source
    EXPECT_EQ(cur_token.length, 0);
    EXPECT_EQ(lex_next_token(), TOK_DOLLAR);
    lex_read_raw_line();
    EXPECT_EQ(cur_token.length, 0);  // the character after "$" is dropped
    EXPECT_EQ(tokens(), "IDENT:next EOF");
    EXPECT_EQ(cur_token.line, 4);
}

TEST_F(LexTest, LongRawLineKeeps1024Characters) {
    open("$ " + std::string(1500, 'r') + "\nafter");
    lex_next_token();
    lex_read_raw_line();
    EXPECT_EQ(cur_token.length, TOKEN_TEXT_MAX);
    EXPECT_EQ(std::string(cur_token.text), std::string(TOKEN_TEXT_MAX, 'r'));
    // The 476 characters beyond the limit are dropped but consumed, so the next token comes from
    // the following line.
    EXPECT_EQ(tokens(), "IDENT:after EOF");
}

TEST_F(LexTest, ReadLineIntoCopiesWholeLines) {
    open("one.s\r\ntwo with blanks.s\nlong-name.s\nlast");
    // The size passed includes the terminator, so at most 7 characters are stored. The rest of a
    // longer line is discarded, the line end is not copied, and the result is the stored length, 0
    // at the end of the file.
    char buffer[8];
    EXPECT_EQ(lex_read_line_into(8, buffer), 5);
    EXPECT_STREQ(buffer, "one.s");
    EXPECT_EQ(lex_read_line_into(8, buffer), 7);
    EXPECT_STREQ(buffer, "two wit");
    EXPECT_EQ(lex_read_line_into(8, buffer), 7);
    EXPECT_STREQ(buffer, "long-na");
    EXPECT_EQ(lex_read_line_into(8, buffer), 4);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(lex_read_line_into(8, buffer), 0);
}

TEST_F(LexTest, ReadWordReadsADirectiveName) {
    open("#ifdef WIN32\n# include");
    EXPECT_EQ(lex_next_token(), TOK_HASH);
    // The word is taken directly at the reader's position without passing over blanks. With "#
    // include" nothing is read, and "include" is left for the next token.
    lex_read_word(IDENT_MAX);
    EXPECT_EQ(cur_token.code, TOK_IDENT);
    EXPECT_EQ(std::string(cur_token.text), "ifdef");
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_EQ(lex_next_token(), TOK_HASH);
    lex_read_word(IDENT_MAX);  // a blank after "#": no name
    EXPECT_EQ(cur_token.length, 0);
    EXPECT_EQ(tokens(), "IDENT:include EOF");
}

TEST_F(LexTest, PushBackInsertsTheNumberOne) {
    open("s[3] t");
    EXPECT_EQ(tokens(3), "IDENT:s LBRACKET NUMBER=3");
    // The current token is saved and replaced by a COLON. The next two calls give a made-up 1 and
    // then the saved 3 with its old position; after that reading continues in the source at "]".
    lex_push_back_one();
    EXPECT_EQ(cur_token.code, TOK_COLON);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);
    EXPECT_EQ(cur_token.value, 1);
    EXPECT_EQ(cur_token.length, 0);
    EXPECT_EQ(lex_next_token(), TOK_NUMBER);  // the saved token
    EXPECT_EQ(cur_token.value, 3);
    EXPECT_EQ(position(), "1,3");
    EXPECT_EQ(tokens(), "RBRACKET IDENT:t EOF");
}

// ---- Included files ----

TEST_F(LexTest, AnIncludedFileIsReadTransparently) {
    ScratchDir::write("inc.s", "b\nc");
    open("a \"inc.s\"\nd");
    EXPECT_EQ(tokens(2), "IDENT:a STRLIT:inc.s");
    // The include is opened while the file name is the last token read, with that token's position
    // and file passed along. Its end produces no EOF token: the includer simply goes on behind the
    // name.
    lex_open_source(cur_token.column, cur_token.line, cur_token.file, "inc.s");
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_EQ(std::string(cur_token.text) + " " + position(), "b 1,1");
    EXPECT_EQ(cur_token.file, 1);
    EXPECT_EQ(lex_next_token(), TOK_IDENT);
    EXPECT_EQ(std::string(cur_token.text) + " " + position(), "c 2,1");
    EXPECT_EQ(lex_next_token(), TOK_IDENT);  // the includer goes on after the file name
    EXPECT_EQ(std::string(cur_token.text) + " " + position(), "d 2,1");
    EXPECT_EQ(cur_token.file, 0);
    EXPECT_EQ(lex_next_token(), TOK_EOF);
}

TEST_F(LexTest, AnIncludeEndingInALineEndDoesNotCountALineOfItsIncluder) {
    // The includer's own line end after the file name still counts, also when the
    // include ends in a CR and the includer goes on with an LF.
    const char* endings[] = {"\r\n", "\n", "\r"};
    for (const char* end : endings) {
        SetUp();
        ScratchDir::write("inc.s", std::string("b") + end);
        open("a \"inc.s\"\nd\ne");
        EXPECT_EQ(tokens(2), "IDENT:a STRLIT:inc.s");
        lex_open_source(cur_token.column, cur_token.line, cur_token.file, "inc.s");
        EXPECT_EQ(tokens(2), "IDENT:b IDENT:d");
        EXPECT_EQ(position(), "2,1");
        EXPECT_EQ(tokens(), "IDENT:e EOF");
        EXPECT_EQ(cur_token.line, 3);
    }
}

// ---- Case helpers ----

TEST(LexCase, FoldingAndComparison) {
    EXPECT_EQ(fold_upper('a'), 'A');
    EXPECT_EQ(fold_upper('_'), '_');
    EXPECT_EQ(fold_lower('Z'), 'z');
    EXPECT_EQ(fold_upper(0xE9), 0xE9);  // bytes above 127 are left as they are
    EXPECT_EQ(compare_no_case("Main", "MAIN"), 0);
    EXPECT_LT(compare_no_case("abc", "ABD"), 0);
    EXPECT_GT(compare_no_case("b", "A"), 0);
    // The end of the shorter string compares as 0 against the folded "C", which gives -67.
    EXPECT_EQ(compare_no_case("ab", "abc"), -'C');
    // Folding to upper case puts "_" (95) after "A" (65). Folding to lower case would reverse this
    // order, since "a" is 97, and so would change any ordering built on it.
    EXPECT_EQ(compare_no_case("_", "a"), '_' - 'A');  // folded bytes decide the order
}

}  // namespace
