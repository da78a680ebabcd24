// Configuration sections and Set/Query/Toggle: compilations of small sources whose sections
// set integers, booleans, colours, strings, character and tab sets, checked byte by byte in
// the configuration area image (and nothing else changed); the messages of the section
// exactly as printed; and the code of the three commands on a variable name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/call.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/temp.h"
#include "compiler_setup.h"
#include "sections/cfg.h"
#include "sections/cfgarea.h"
#include "symbols/builtin.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<char*> make_argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

Bytes area_bytes(int offset, int count) {
    return Bytes(cfgarea_state.area + offset, cfgarea_state.area + offset + count);
}

// A string setting as stored: capacity word, length word, the text and its NUL.
Bytes string_field(int capacity, const std::string& text) {
    Bytes b = {uint8_t(capacity), uint8_t(capacity >> 8), uint8_t(text.size()),
               uint8_t(text.size() >> 8)};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

class CfgRunTest : public ::testing::Test {
protected:
    ScratchDir dir;
    uint8_t initial[CONFIG_AREA_SIZE];

    void SetUp() override {
        cfgarea_init();
        std::memcpy(initial, cfgarea_state.area, sizeof initial);
    }
    void TearDown() override {
        close_sources();
        plat_state.exit_hook = nullptr;
    }

    // Compiles `text` as the file `name` with -q and the extra options, as the driver's
    // compilation phases do up to the end of the source; the exit code the run has so far.
    int run(const std::string& text, const char* name = "cfg.s",
            std::vector<std::string> options = {}) {
        close_sources();
        ScratchDir::write(name, text.c_str());
        compiler_setup();
        std::vector<std::string> args = {"ardc32", "-q"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(name);
        std::vector<char*> argv = make_argv(args);
        RUN_TRAPPED(drv_parse_command_line(argv.data(), int(args.size()));
                    code_init(); lex_open_main_source(); con_put_line(""); con_file_header(0);
                    compile_top_level(); con_close_open_line());
        return trap_exit_code >= 0 ? trap_exit_code : diag_state.exit_code;
    }

    // A section holding the one line (line 2 of the source).
    int run_section(const std::string& line, const char* name = "cfg.s") {
        return run("config\n" + line + "\nendconfig\n", name);
    }

    // The settings bytes that differ from the initial image, outside [from, from + count).
    std::vector<int> changed_outside(int from, int count) const {
        std::vector<int> changed;
        for (int i = SETTINGS_START; i < CONFIG_AREA_SIZE; ++i)
            if ((i < from || i >= from + count) && cfgarea_state.area[i] != initial[i])
                changed.push_back(i);
        return changed;
    }
};

// ---- What a section stores ----

// One assignment and the bytes it must leave at its offset; every other settings byte
// keeps its initial value.
struct Stored {
    const char* line;
    int offset;
    Bytes bytes;
};

TEST_F(CfgRunTest, IntegerBooleanAndColourValuesLandAtTheirOffsets) {
    const Stored cases[] = {
        {"TabWidth = 4", 3927, {0x04, 0x00}},
        {"tabwidth = 255", 3927, {0xFF, 0x00}},
        {"Insert = Off", 3915, {0x00, 0x00}},
        {"ExpandTabs = False", 3911, {0x00, 0x00}},
        {"CenterFinds = On", 3763, {0x01, 0x00}},
        {"ShowLineNumbers = True", 3923, {0x01, 0x00}},
        {"MakeBackups = 0", 3775, {0x00, 0x00}},
        {"HelpTopicAttr = 0x4E", 3649, {0x4E, 0x00}},
        {"HelpTextAttr = 0x4F", 3649, {0x4F, 0x00}},
        {"TextAttr = color(bright white on blue)", 3613, {0x1F, 0x00}},
        {"BlockAttr = color(blink red)", 3615, {0x84, 0x00}},
        {"CursorAttr = color(black on cyan)", 3619, {0x30, 0x00}},
        {"DateSeparator = -1", 3719, {0xFF, 0xFF}},
        {"MaxHistorySize = 65535", 3857, {0xFF, 0xFF}},
        {"LeftMargin = 32000", 3853, {0x00, 0x7D}},
        {"WinClipFormat = 0x12345", 3611, {0x45, 0x23}},
        {"StatusLineFillChar = 0xB0", 3925, {0xB0, 0x00}},
        {"TabWidth = 2 * 3 + 1", 3927, {0x07, 0x00}},
        {"MouseBlockType = _INCLUSIVE_", 3901, {0x00, 0x00}},
        {"MouseBlockType = _non_inclusive_", 3901, {0x01, 0x00}},
        {"MouseBlockType = _LINE_", 3901, {0x02, 0x00}},
        {"MouseBlockType = _Column_", 3901, {0x03, 0x00}},
        {"StartupVideoMode = 25 * 65536 + 80", 3757, {0x19, 0x00, 0x50, 0x00}},
        {"StartupVideoMode = -2", 3757, {0xFF, 0xFF, 0xFE, 0xFF}},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run_section(c.line), 0) << trap_output;
        EXPECT_EQ(area_bytes(c.offset, int(c.bytes.size())), c.bytes);
        EXPECT_EQ(changed_outside(c.offset, int(c.bytes.size())), std::vector<int>{});
        EXPECT_TRUE(cfgarea_state.config_compiled);
    }
}

TEST_F(CfgRunTest, StringAndSetValuesLandAtTheirOffsets) {
    std::string word_set(32, '\0');   // a to z: bits 97 to 122
    word_set[12] = '\xFE', word_set[13] = '\xFF', word_set[14] = '\xFF', word_set[15] = '\x07';
    std::string tab_set(32, '\0');    // bits 5 and 9
    tab_set[0] = '\x20', tab_set[1] = '\x02';
    const std::string sixty_four(64, 'k');
    const std::string long_path = "KbdPath = \"" + sixty_four + "\"";
    const Stored cases[] = {
        {"KbdPath = \"c:\\keys\"", 2933, string_field(65, "c:\\keys\\")},
        {"KbdPath = \"d:/kbd/\"", 2933, string_field(65, "d:/kbd/")},
        {"KbdPath = \"e:\\\"", 2933, string_field(65, "e:\\")},
        {"KbdPath = \"\"", 2933, string_field(65, "")},
        {long_path.c_str(), 2933, string_field(65, sixty_four + "\\")},
        {"DefaultExt = \"S UI\"", 3003, string_field(128, "s ui")},
        {"FindOptions = \"i\"", 2651, string_field(6, "i")},
        {"ReplaceOptions = \"\"", 2662, string_field(6, "")},
        {"FontName = \"Consolas\"", 3537, string_field(32, "Consolas")},
        {"BackupExt = \".b\" + \"ak2\"", 3228, string_field(32, ".bak2")},
        {"PickFileSortOrder = chr(100)", 3525, string_field(7, "d")},
        {"PromptString = 'Say \"hi\"'", 2481, string_field(80, "Say \"hi\"")},
        {"WordSet = chrset(\"a-z\")", 3173, string_field(32, word_set)},
        {"VarTabs = tabset(\"5 9\")", 3136, string_field(32, tab_set)},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run_section(c.line), 0) << trap_output;
        EXPECT_EQ(area_bytes(c.offset, int(c.bytes.size())), c.bytes);
        // A shorter text leaves the old bytes after its NUL; nothing else changes.
        std::vector<int> changed = changed_outside(c.offset, int(c.bytes.size()));
        int field_end = c.offset + 4 + (c.bytes[0] | c.bytes[1] << 8) + 1;
        for (int at : changed) EXPECT_TRUE(at >= c.offset && at < field_end) << at;
    }
}

// A text that fills KbdPath leaves no room for the separator: it is kept whole and
// reported once as truncated, never written past its field.
TEST_F(CfgRunTest, FullKbdPathIsNotExtendedPastItsCapacity) {
    const std::string full(65, 'k');
    EXPECT_EQ(run_section("KbdPath = \"" + full + "\""), 1);
    EXPECT_EQ(trap_output, "\nFile: cfg.s\nCompiling....\n"
                           "Warning 1105  (2,11)     String truncated\n");
    EXPECT_EQ(area_bytes(2933, 70), string_field(65, full));
    EXPECT_EQ(changed_outside(2933, 70), std::vector<int>{});

    EXPECT_EQ(run_section("KbdPath = \"" + full + "xy\""), 1);
    EXPECT_EQ(trap_output, "\nFile: cfg.s\nCompiling....\n"
                           "Warning 1105  (2,11)     String truncated\n");
    EXPECT_EQ(area_bytes(2933, 70), string_field(65, full));
}

TEST_F(CfgRunTest, LaterAssignmentsWinAndSectionConstantsAreLocal) {
    EXPECT_EQ(run("config\n"
                  "    constant WIDE = 6, WIDER\n"
                  "    TabWidth = WIDE\n"
                  "    RightMargin = 70\n"
                  "    RightMargin = WIDER * 10\n"
                  "    FindOptions = \"abc\"\n"
                  "    FindOptions = \"x\"\n"
                  "endconfig\n"),
              0)
        << trap_output;
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{6, 0}));
    EXPECT_EQ(area_bytes(3887, 2), (Bytes{70, 0}));
    EXPECT_EQ(area_bytes(2651, 8), (Bytes{6, 0, 1, 0, 'x', 0, 'c', 0}));
    EXPECT_EQ(sym_find("WIDE"), nullptr);

    EXPECT_EQ(run("config\n    constant W = 3\nendconfig\nproc Main()\n    integer i\n    i = W\nend\n"), 2);
    EXPECT_NE(trap_output.find("Undefined symbol 'W' encountered"), std::string::npos) << trap_output;
}

TEST_F(CfgRunTest, DirectivesInsideASection) {
    EXPECT_EQ(run("config\n#ifdef NOT_DEFINED_ANYWHERE\n    TabWidth = 9\n#else\n    TabWidth = 5\n"
                  "#endif\nendconfig\n"),
              0)
        << trap_output;
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{5, 0}));
}

// ---- Messages of a section, exactly as printed ----

struct Printed {
    const char* line;     // line 2 of the source
    const char* output;   // everything after the "Compiling..." line with its dot
    int exit_code;
};

TEST_F(CfgRunTest, SectionMessages) {
    const Printed cases[] = {
        {"TabWidth = 0",
         "Error   2223  (2,12)     Value out of range\nmin 1  max 255  actual 0\n", 2},
        {"Insert = 2",
         "Error   2223  (2,10)     Value out of range\nmin 0  max 1  actual 2\n", 2},
        {"KillMax = -1",
         "Error   2223  (2,11)     Value out of range\nmin 0  max 1000  actual -1\n", 2},
        {"PrintCopies = 70000",
         "Error   2223  (2,15)     Value out of range\nmin 1  max 65535  actual 70000\n", 2},
        {"MouseBlockType = 4",
         "Error   2319  (2,18)     Unrecognized value for MouseBlockType\n", 2},
        // a value that is no block type is known once it has been read: at the next token
        {"MouseBlockType = _LINE_ + 1",
         "Error   2319  (3,1)      Unrecognized value for MouseBlockType\n", 2},
        {"HelpFile = \"vke\"",
         "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n", 2},
        {"Cursor = On",
         "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n", 2},
        {"ScreenRows = 25",
         "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n", 2},
        {"Attr = 7",
         "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n", 2},
        {"NoSuchSetting = 1", "Error   2336  (2,1)      configuration variable expected\n", 2},
        {"PathToExe = \"x\"", "Error   2336  (2,1)      configuration variable expected\n", 2},
        {"_TabWidth = 1", "Error   2336  (2,1)      configuration variable expected\n", 2},
        {"lefthandedmouse = On",
         "Warning 1108  (2,1)      'lefthandedmouse' not used in the Win32 version. Instead, use "
         "the Windows Control Panel to set this option\n",
         1},
        {"EliminateSnow = 1",
         "Warning 1108  (2,1)      'EliminateSnow' not used in the Win32 version. \n",
         1},
        {"AttrSet = 1",
         "Warning 1108  (2,1)      'AttrSet' not used in the Win32 version. \n"
         "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n",
         2},
        {"FindOptions = \"abcdefgh\"",
         "Warning 1105  (2,15)     String truncated\n", 1},
        // likewise a value that is not a constant string: at "endconfig"
        {"FindOptions = str(5)", "Error   2212  (3,1)      constant string required\n", 2},
        {"FindOptions = 5", "Error   2212  (3,1)      constant string required\n", 2},
        {"Insert On", "Error   2336  (2,8)      '=' expected\n", 2},
    };
    for (const Printed& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run_section(c.line), c.exit_code);
        EXPECT_EQ(trap_output, std::string("\nFile: cfg.s\nCompiling....\n") + c.output);
    }
}

// The value out of range is reported and stored all the same; a truncated text keeps
// what fits; a setting without storage changes nothing.
TEST_F(CfgRunTest, ReportedValuesAreStoredAsTheRulesSay) {
    run_section("TabWidth = 0");
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{0, 0}));
    run_section("FindOptions = \"abcdefgh\"");
    EXPECT_EQ(area_bytes(2651, 11), string_field(6, "abcdef"));
    run_section("PrintDevice = \"lpt1\"");
    EXPECT_EQ(changed_outside(0, 0), std::vector<int>{});
    run_section("UseEnhancedKbd = On");
    EXPECT_EQ(changed_outside(0, 0), std::vector<int>{});
}

TEST_F(CfgRunTest, NothingMayBeEmittedBeforeASection) {
    EXPECT_EQ(run("integer a\nconfig\n    TabWidth = 3\nendconfig\n"), 2);
    EXPECT_EQ(trap_output, "\nFile: cfg.s\nCompiling...\n"
                           "Error   2303  (2,1)      No declarations allowed before configuration\n");
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{8, 0}));

    // Constants emit nothing: a section may follow them.
    EXPECT_EQ(run("constant T = 3\nconfig\n    TabWidth = T\nendconfig\n"), 0) << trap_output;
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{3, 0}));
}

// An internal source only knows its internal-only names; with -c its section does not make
// the compilation an interface compilation, and code may precede it.
TEST_F(CfgRunTest, InternalSourcesAndConfigInMacro) {
    EXPECT_EQ(run("config\n    PathToExe = \"vke.exe\"\n    SaveSettingsEnd = 9\nendconfig\n", "cfg.si"),
              0)
        << trap_output;
    EXPECT_EQ(area_bytes(1701, 12), string_field(255, "vke.exe"));
    EXPECT_EQ(area_bytes(3939, 2), (Bytes{9, 0}));
    EXPECT_TRUE(cfgarea_state.config_compiled);

    EXPECT_EQ(run("integer a\nconfig\n    TabWidth = 3\nendconfig\n", "cfg.si", {"-c"}), 0)
        << trap_output;
    EXPECT_FALSE(cfgarea_state.config_compiled);
    EXPECT_EQ(area_bytes(3927, 2), (Bytes{3, 0}));
}

// ---- Set, Query and Toggle ----

// The commands as a procedure calls them: the call router hands the name to the
// configuration compiler, and a string read inside an argument list gets its temporary.
TEST_F(CfgRunTest, CommandsInAProcedure) {
    EXPECT_EQ(run("proc Main()\n    Set(Attr, 7)\n    Query(FindOptions)\n    Toggle(Break)\nend\n"), 0)
        << trap_output;
    EXPECT_EQ(Bytes(code_state.code_buf, code_state.code_buf + code_state.code_pos),
              (Bytes{166, 7, 160, 249, 2, 199, 11, 202, 179, 151}));

    EXPECT_EQ(run("proc Show(string s)\n    Write(s)\nend\nproc Main()\n    Show(Query(FindOptions))\nend\n"), 0)
        << trap_output;
    Bytes image(code_state.code_buf, code_state.code_buf + code_state.code_pos);
    const Bytes copy = {157, 199, 11, 188, 255};   // PUSH, QRYCFGSTR 11, STSTR 255
    auto at = std::search(image.begin(), image.end(), copy.begin(), copy.end());
    ASSERT_NE(at, image.end());
    ASSERT_GE(at - image.begin(), 3);
    EXPECT_EQ(at[-3], 170);   // LDLOCADDR of the temporary
}


// The configuration commands compiled on their own: the current token is the variable's
// name, as after "Query(".
class CfgAccessTest : public ::testing::Test {
protected:
    ScratchDir dir;

    void SetUp() override { fresh(); }
    void TearDown() override {
        close_sources();
        plat_state.exit_hook = nullptr;
    }

    // Fresh records with the start-up tables, for each compilation.
    static void fresh() { compiler_setup(); }

    // Compiles the argument text with kind inside a procedure body; the type it returns.
    int32_t access(int kind, const char* argument, bool in_args = false) {
        begin_source(argument, "access.s");
        code_set_context(CTX_PROC);
        temp_body_start();
        call_state.in_args = in_args;
        int32_t type = -1;
        trap_output.clear();
        RUN_TRAPPED(type = cfg_access(kind));
        return type;
    }

    Bytes code() const { return Bytes(code_state.code_buf, code_state.code_buf + code_state.code_pos); }
};

struct AccessCase {
    int kind;
    const char* argument;
    Bytes code;
    int32_t type;
};

TEST_F(CfgAccessTest, CodeOfEachKindOfVariable) {
    constexpr int Q = CFG_ACCESS_QUERY, T = CFG_ACCESS_TOGGLE, S = CFG_ACCESS_SET;
    const AccessCase cases[] = {
        {Q, "TabWidth)", {198, 158}, 18},                 // QRYCFGINT 158
        {Q, "tabwidth)", {198, 158}, 18},
        {Q, "HelpTopicAttr)", {198, 19}, 18},
        {Q, "Insert)", {198, 152}, 17},
        {Q, "Break)", {198, 179}, 17},                    // a keyword naming a variable
        {Q, "CodePage)", {198, 191}, 18},                 // no Set, but Query
        {Q, "ThousandsSeparator)", {198, 192}, 18},
        {Q, "FindOptions)", {199, 11}, 40},               // QRYCFGSTR 11
        {Q, "HelpFile)", {199, 0}, 40},
        {Q, "PrinterFontName)", {199, 24}, 40},
        {Q, "ScreenRows)", {248, 51}, 18},                // command 307
        {Q, "Attr)", {249, 3}, 18},                       // command 515
        {Q, "BlockEndLine)", {250, 29}, 18},              // command 797
        {Q, "StartupVideoMode)", {250, 195}, 18},         // command 963
        {Q, "UIFilename)", {250, 173}, 40},               // command 941
        {T, "Insert)", {202, 152}, 17},                   // TGLCFG 152
        {T, "Break)", {202, 179}, 17},
        {T, "SingleInstance)", {202, 112}, 17},
        {S, "TabWidth, 4)", {166, 4, 200, 158}, 18},      // LDLITBYTE 4, SETCFGINT 158
        {S, "Insert, Off)", {164, 200, 152}, 17},         // LDZERO, SETCFGINT 152
        {S, "Attr, 7)", {166, 7, 160, 249, 2}, 18},       // PUSHLONG, command 514
        {S, "StartupVideoMode, 0x190050)", {168, 0x50, 0x00, 0x19, 0x00, 160, 250, 194}, 18},
        {S, "WordSet, \"ab\")", {186, 2, 0, 'a', 'b', 201, 17}, 40},   // SETCFGSTR 17
        {S, "HelpFile, \"help\")", {186, 4, 0, 'h', 'e', 'l', 'p', 201, 0}, 40},
        {S, "Cursor, 1)", {165, 200, 149}, 17},
        {S, "MsgLevel, 2)", {166, 2, 200, 128}, 18},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.argument);
        fresh();
        EXPECT_EQ(access(c.kind, c.argument), c.type) << trap_output;
        EXPECT_EQ(trap_exit_code, -1) << trap_output;
        EXPECT_EQ(trap_output, "");
        EXPECT_EQ(code(), c.code);
        EXPECT_EQ(cur_token.code, TOK_RPAREN);
    }
}

// A string setting read inside an argument list is copied into a temporary of its own.
TEST_F(CfgAccessTest, StringQueryInAnArgumentListGetsATemporary) {
    EXPECT_EQ(access(CFG_ACCESS_QUERY, "FindOptions)", true), 40);
    int32_t slot = temp_state.now.temp_last;
    EXPECT_EQ(code(), (Bytes{170, uint8_t(slot), uint8_t(slot >> 8), 157, 199, 11, 188, 255}));
    EXPECT_EQ(temp_state.now.temp_used, 257);

    fresh();
    EXPECT_EQ(access(CFG_ACCESS_QUERY, "TabWidth)", true), 18);
    EXPECT_EQ(code(), (Bytes{198, 158}));
}

// A variable this platform does not store draws the warning and reads as 0 or the empty
// text; setting or toggling it stores nothing.
TEST_F(CfgAccessTest, VariablesWithoutStorage) {
    EXPECT_EQ(access(CFG_ACCESS_QUERY, "AltHelpBoldAttr)"), 18);
    EXPECT_EQ(trap_output, "Warning 1108  (1,1)      'AltHelpBoldAttr' not used in the "
                           "Win32 version. \n");
    EXPECT_EQ(code(), (Bytes{164}));

    fresh();
    EXPECT_EQ(access(CFG_ACCESS_QUERY, "SwapPath)"), 40);
    EXPECT_EQ(code(), (Bytes{186, 0, 0}));

    fresh();
    EXPECT_EQ(access(CFG_ACCESS_SET, "MaxEMS, 5)"), 18);
    EXPECT_EQ(code(), (Bytes{166, 5}));

    fresh();
    EXPECT_EQ(access(CFG_ACCESS_TOGGLE, "PrintUseFF)"), 17);
    EXPECT_EQ(code(), Bytes{});
    EXPECT_EQ(cur_token.code, TOK_RPAREN);
}

TEST_F(CfgAccessTest, RefusedAccessIsFatal) {
    struct Refused {
        int kind;
        const char* argument;
        const char* output;
    };
    const Refused cases[] = {
        {CFG_ACCESS_SET, "screenrows, 1)", "Error   2301  (1,1)      Cannot Set 'ScreenRows'\n"},
        {CFG_ACCESS_SET, "UIFilename, \"x\")", "Error   2301  (1,1)      Cannot Set 'UIFilename'\n"},
        {CFG_ACCESS_SET, "MouseEnabled, 1)", "Error   2301  (1,1)      Cannot Set 'MouseEnabled'\n"},
        {CFG_ACCESS_SET, "CodePage, 1)", "Error   2301  (1,1)      Cannot Set 'CodePage'\n"},
        {CFG_ACCESS_TOGGLE, "TabWidth)", "Error   2301  (1,1)      Cannot Toggle 'TabWidth'\n"},
        {CFG_ACCESS_TOGGLE, "Attr)", "Error   2301  (1,1)      Cannot Toggle 'Attr'\n"},
        {CFG_ACCESS_QUERY, "AltTextAttr)",
         "Warning 1108  (1,1)      'AltTextAttr' not used in the Win32 version. \n"
         "Error   2301  (1,1)      Cannot Query 'AltTextAttr'\n"},
        {CFG_ACCESS_QUERY, "Unknown)", "Error   2336  (1,1)      configuration variable expected\n"},
        {CFG_ACCESS_QUERY, "PathToExe)", "Error   2336  (1,1)      configuration variable expected\n"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.argument);
        fresh();
        access(c.kind, c.argument);
        EXPECT_EQ(trap_exit_code, 2);
        EXPECT_EQ(trap_output, std::string(c.output));
    }
}

// ---- Numbering ----

TEST(CfgNumbers, StringAndIntegerNumbersOfTheSettings) {
    EXPECT_EQ(cfg_string_number(331), 0);
    EXPECT_EQ(cfg_string_number(2933), 14);
    EXPECT_EQ(cfg_string_number(3574), 24);
    auto var = [](const char* name) -> const ConfigVar& {
        return config_var_table[builtin_lookup(BUILTIN_CONFIG_VARS, name, true)];
    };
    EXPECT_EQ(cfg_int_number(var("WinClipFormat")), 0);
    EXPECT_EQ(cfg_int_number(var("TabWidth")), 158);
    EXPECT_EQ(cfg_int_number(var("HelpSubTopicAttr")), 19);
    EXPECT_EQ(cfg_int_number(var("ThousandsSeparator")), 192);
    EXPECT_EQ(cfg_int_number(var("StartupVideoMode")), CFG_VIDEO_MODE_HIGH);
    EXPECT_EQ(cfg_int_number(var("ScreenRows")), CFG_NO_NUMBER);
    EXPECT_EQ(cfg_int_number(var("AnsiColor")), CFG_NO_NUMBER);
    EXPECT_EQ(cfg_int_number(var("FindOptions")), CFG_NO_NUMBER);
}

}  // namespace
