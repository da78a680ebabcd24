// The driver: the command-line grammar, the -d constants, the console menu through the
// input seam, whole runs of drv_main, and multi-file mode with a stand-in child that
// records the argument vector each child compilation receives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/opt.h"
#include "compiler_setup.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"

namespace {

// The runs below compare their whole output with this text, blank first line included, so a change
// to the program's syntax text has to be repeated here character by character.
const char* const syntax_text =
    "\n"
    "Syntax:  ARDC32 [options] <source> [<macro>]\n"
    "\n"
    "source      - Macro source or interface filename.\n"
    "              If standalone macro, default extension is '.s'\n"
    "              If burning in a new configuration, default extension is '.ui'\n"
    "macro       - Optional macro filename. Default is <source> with .mac extension\n"
    "\n"
    "                               Options\n"
    "\n"
    "-b[Editor]  - Burn-in new interface into the editor\n"
    "              [Editor] is optional filename of VKE executable\n"
    "              Default is 'k32.exe'\n"
    "-s[Path]    - Same as -b, except the interface is written to disk\n"
    "              [Path] is optional path of where to write the interface\n"
    "-m[Mapfile] - Generate map file\n"
    "              [Mapfile] is optional name of map file\n"
    "              Default is <source> with '.map' extension\n"
    "-dSym[=Val] - Define symbol Sym and optionally define to constant value Val\n"
    "-v          - Generate macro debugger information\n"
    "-!          - No prompting\n"
    "-? or /?    - Show Syntax\n";

// Printed at the start of a run unless -q is given, so expected outputs of quiet runs leave it
// out.
const char* const banner =
    "Ardel Compiler V4.50.5 - 2025 Apr 14 (12411)\n"
    "Copyright (c) The Ardel compiler developers. All rights reserved.\n"
    "\n";

// The question "Choice: " is not part of this text, because the menu is also shown in runs that
// ask nothing.
const char* const menu =
    "B - Burnin/Configure editor\n"
    "C - Compile stand-alone Macro\n"
    "? - Show command-line parameters\n"
    "\n";

// The records a command line needs: predefined names and keywords, as at start-up.
void prepare_run() { compiler_setup(); }

// The result points into the strings of args, so args must outlive it and must not be changed
// while it is in use. The closing null pointer is not part of the argument count.
std::vector<char*> make_argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int parse(std::vector<std::string> args) {
    args.insert(args.begin(), "ardc32");
    std::vector<char*> argv = make_argv(args);
    // The result stays -1 when a fatal message ends the parse before it returns; such tests look
    // at trap_exit_code and trap_output instead.
    int result = -1;
    RUN_TRAPPED(result = drv_parse_command_line(argv.data(), (int)args.size()));
    return result;
}

class DrvTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { prepare_run(); }
    // The exit hook and the file state are global, so they are put back here to keep one test's
    // run from reaching into the next.
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        file_init();
    }
};

// ---- The command line ----

TEST_F(DrvTest, ResultsAndNames) {
    struct Case {
        std::vector<std::string> args;
        int result;
        const char* source;
        const char* output;
        const char* printed;
    };
    // Quotes are removed from names, so "my prog".s in its partly quoted form becomes my prog.s. A
    // slash can start an option too: in the last case /q is accepted and only -k is refused. No
    // extension is added at this stage, which is why prog stays prog.
    const Case cases[] = {
        {{}, DRV_RUN_MENU, "", "", ""},
        {{"prog"}, DRV_COMPILE_ONE, "prog", "", ""},
        {{"prog", "out.mac"}, DRV_COMPILE_ONE, "prog", "out.mac", ""},
        {{"prog", "-m"}, DRV_COMPILE_ONE, "prog", "-m", ""},          // options after the source are positional
        {{"-q", "\"my prog\".s"}, DRV_COMPILE_ONE, "my prog.s", "", ""},
        {{"*.s"}, DRV_COMPILE_MANY, "*.s", "", ""},
        {{"a?.s", "out/"}, DRV_COMPILE_MANY, "a?.s", "out/", ""},
        {{"@files"}, DRV_COMPILE_MANY, "@files", "", ""},
        {{"/tmp"}, DRV_COMPILE_ONE, "/tmp", "", ""},                   // an existing path is no option
        {{"/home/ann/a.s"}, DRV_COMPILE_ONE, "/home/ann/a.s", "", ""}, // a second "/" makes it a path
        {{"-m"}, DRV_SHOW_SYNTAX, "", "", "No source file specified\n"},
        {{"a", "b", "c"}, DRV_SHOW_SYNTAX, "a", "b", "Too many parameters\n"},
        {{"-?", "-z"}, DRV_SHOW_SYNTAX, "", "", ""},                   // later arguments are not read
        {{"/?"}, DRV_SHOW_SYNTAX, "", "", ""},
        {{"-z", "prog"}, DRV_SHOW_SYNTAX, "", "", "Error   2201  (0,0)      Invalid option '-z'\n\n"},
        {{"-"}, DRV_SHOW_SYNTAX, "", "", "Error   2201  (0,0)      Invalid option '-'\n\n"},
        {{"/q", "-k"}, DRV_SHOW_SYNTAX, "", "", "Error   2201  (0,0)      Invalid option '-k'\n\n"},
    };
    for (const Case& c : cases) {
        // Parsing writes to global options, names and symbols, so each case starts from a fresh
        // set-up; otherwise a name left by one case would show up in the next.
        prepare_run();
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(parse(c.args), c.result) << shown;
        // The names are compared for refused command lines too: with a, b and c, the first two are
        // already stored when the third is found to be one too many.
        EXPECT_STREQ(file_state.source_name, c.source) << shown;
        EXPECT_STREQ(file_state.output_name, c.output) << shown;
        EXPECT_EQ(trap_output, c.printed) << shown;
    }
}

TEST_F(DrvTest, OptionFlagsAndValues) {
    // Option letters may be given in either case, as -M shows here and -S further down.
    EXPECT_EQ(parse({"-M", "-!", "-v", "-i", "-q", "-a", "-c", "-x", "-~", "p"}), DRV_COMPILE_ONE);
    EXPECT_TRUE(opt_state.map_file && opt_state.no_prompt && opt_state.debug_info);
    EXPECT_TRUE(opt_state.force_internal && opt_state.quiet && opt_state.c_source);
    EXPECT_TRUE(opt_state.config_in_macro && opt_state.alt_install_mark);
    EXPECT_FALSE(opt_state.burn_in || opt_state.separate_files || opt_state.show_syntax);

    prepare_run();
    // A value follows its letter directly, without a blank. Quotes around it are dropped, and -b
    // alone does not turn on separate_files.
    EXPECT_EQ(parse({"-mlist.txt", "-b\"my vke\"", "p"}), DRV_COMPILE_ONE);
    EXPECT_STREQ(file_state.map_name, "list.txt");
    EXPECT_STREQ(file_state.editor_name, "my vke");
    EXPECT_TRUE(opt_state.burn_in);
    EXPECT_FALSE(opt_state.separate_files);

    prepare_run();
    // The -s option turns on burn_in as well and keeps its path in editor_name, the same field
    // that -b fills. A bare -m still asks for a map but leaves its name empty.
    EXPECT_EQ(parse({"-S/tmp/ui/", "-m", "p"}), DRV_COMPILE_ONE);
    EXPECT_TRUE(opt_state.separate_files && opt_state.burn_in && opt_state.map_file);
    EXPECT_STREQ(file_state.editor_name, "/tmp/ui/");
    EXPECT_STREQ(file_state.map_name, "");
}

TEST_F(DrvTest, OverlongArgumentIsRefused) {
    // One character more than the limit is the shortest name that must be refused.
    std::string name(FILE_NAME_MAX + 1, 'n');
    parse({name});
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, "Error   2344  (0,0)      Name longer than 254 characters: '" + name + "'\n");
    // The refused name is not stored, not even cut to length.
    EXPECT_STREQ(file_state.source_name, "");
}

// ---- -d ----

TEST_F(DrvTest, DefineValues) {
    // A symbol without a value becomes 1. Hexadecimal may be written 0x10 or 10h, both 16, and
    // 1010b is binary for 10. A blank before the number is skipped. For 12xy the digits read so
    // far are kept, so the symbol is 12 although an error is printed.
    struct Case { const char* option; int32_t value; const char* printed; } cases[] = {
        {"-dFLAG", 1, ""},
        {"-dX=0x10", 16, ""},
        {"-dX=10h", 16, ""},
        {"-dX=16", 16, ""},
        {"-dX=1010b", 10, ""},
        {"-dX= -5", -5, ""},
        // compilation goes on; the message stands where command-line definitions do
        {"-dX=12xy", 12, "Error   2205  (0,0)      invalid number\n"},
    };
    for (const Case& c : cases) {
        prepare_run();
        EXPECT_EQ(parse({c.option, "p"}), DRV_COMPILE_ONE) << c.option;
        EXPECT_EQ(trap_output, c.printed) << c.option;
        const char* name = c.option + 2;
        // The name starts after "-d" and ends at the equals sign; strcspn gives the full length
        // when there is none. So -dX=0x10 yields X and -dFLAG yields FLAG.
        std::string plain(name, strcspn(name, "="));
        Symbol* sym = sym_find_in(&sym_state.global, plain.c_str());
        ASSERT_NE(sym, nullptr) << c.option;
        EXPECT_EQ(sym->value, c.value) << c.option;
        EXPECT_EQ(sym->kind, KIND_VARIABLE);
        EXPECT_EQ(sym->type, TYPE_INTEGER);
        // Comparing the whole flag word also rules out any flag beyond these four.
        EXPECT_EQ(sym->flags, SYM_CONSTANT | SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED);
    }
}

TEST_F(DrvTest, DefineNamesTakenOrReserved) {
    // Names are compared without regard to case, so a collides with A, and the message shows the
    // later spelling. Unlike a bad number, a name that is taken or reserved ends the run with code
    // 2.
    struct Case { std::vector<std::string> args; const char* printed; } cases[] = {
        {{"-dTrue", "p"}, "File: \nError   2327  (-1,-1)    duplicate identifier 'True'\n"},
        {{"-dA=1", "-da=2", "p"}, "File: \nError   2327  (-1,-1)    duplicate identifier 'a'\n"},
        {{"-dwhile", "p"}, "File: \nError   2342  (-1,-1)    Reserved keyword 'while'\n"},
    };
    for (const Case& c : cases) {
        prepare_run();
        parse(c.args);
        EXPECT_EQ(trap_exit_code, 2) << c.args[0];
        EXPECT_EQ(trap_output, c.printed) << c.args[0];
    }
}

TEST_F(DrvTest, DefinesAreKeptForChildren) {
    EXPECT_EQ(parse({"-dA", "-dB= 2", "*.s"}), DRV_COMPILE_MANY);
    // The definitions are kept as typed and in order. In the joined text, the blank inside "-dB=
    // 2" looks like the one between two options; the list of separate arguments keeps that
    // difference.
    EXPECT_EQ(drv_state.define_text, " -dA -dB= 2");
    ASSERT_EQ(drv_state.define_args.size(), 2u);
    EXPECT_EQ(drv_state.define_args[1], "-dB= 2");   // one argument, blank and all
}

// ---- The menu ----

struct MenuCase {
    const char* what;
    // The input holds the answers to all prompts of the case, one per line; when it runs out, the
    // menu sees the end of input.
    const char* input;
    DrvMenuOutcome outcome;
    std::string printed;
    // An empty editor name in a case also means that burn_in must stay off.
    const char* source;
    const char* editor;
};

TEST_F(DrvTest, MenuAnswers) {
    const std::string choice = std::string(menu) + "Choice: ";
    // Typed text does not appear in the output, newlines included, so two prompts in a row stand
    // on one line. In the long answer, the first read takes only the z's and the menu asks again;
    // the c left over answers that second prompt, and prog names the source. An editor typed as
    // vke gets .exe added, while an empty answer keeps x.exe.
    const MenuCase cases[] = {
        {"end of input quits", "", DRV_MENU_QUIT, choice, "", ""},
        {"empty answer quits", "\n", DRV_MENU_QUIT, choice, "", ""},
        {"compile asks for the source", "c\nprog\n", DRV_MENU_COMPILE,
         choice + "\nName of source file to compile: ", "prog", ""},
        {"no source quits", "C\n\n", DRV_MENU_QUIT, choice + "\nName of source file to compile: ", "", ""},
        {"names are used as typed", "c\n\"a\"*.s\n", DRV_MENU_COMPILE,
         choice + "\nName of source file to compile: ", "\"a\"*.s", ""},
        {"show syntax", "?\n", DRV_MENU_SHOW_SYNTAX, choice + "\n", "", ""},
        {"other letters ask again", "z\n?\n", DRV_MENU_SHOW_SYNTAX, choice + "\n" + choice + "\n", "", ""},
        {"a long answer leaves its rest for the next prompt", "zzzzzzzzzc\nprog\n", DRV_MENU_COMPILE,
         choice + "\n" + choice + "\nName of source file to compile: ", "prog", ""},
        {"burn-in keeps the default editor", "b\nmy.ui\n\n", DRV_MENU_COMPILE,
         choice + "\nFilename of interface file: Filename of The Vornic Editor:  [x.exe] ", "my.ui", "x.exe"},
        {"burn-in with an editor name", "B\nmy.ui\nvke\n", DRV_MENU_COMPILE,
         choice + "\nFilename of interface file: Filename of The Vornic Editor:  [x.exe] ", "my.ui", "vke.exe"},
    };
    for (const MenuCase& c : cases) {
        prepare_run();
        plat_state.input_text = c.input;
        DrvMenuOutcome outcome = DRV_MENU_QUIT;
        RUN_TRAPPED(outcome = drv_run_menu());
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(trap_output, c.printed) << c.what;
        EXPECT_STREQ(file_state.source_name, c.source) << c.what;
        EXPECT_STREQ(file_state.editor_name, c.editor) << c.what;
        // Burn-in must be on exactly when the case expects an editor name.
        EXPECT_EQ(opt_state.burn_in, c.editor[0] != 0) << c.what;
    }
}

TEST_F(DrvTest, PromptShowsAndKeepsTheCurrentName) {
    strcpy(file_state.source_name, "old.s");
    plat_state.input_text = "\nnew.s\n";
    // Both start as the opposite of what is expected, so a call that never returned a result could
    // not pass. The function returns true when a new name was entered and false when an empty
    // answer kept the old one.
    bool first = true, second = false;
    RUN_TRAPPED(first = drv_prompt_name("Name: ", file_state.source_name, DRV_PROMPT_ANSWER_MAX));
    EXPECT_FALSE(first);
    EXPECT_STREQ(file_state.source_name, "old.s");
    RUN_TRAPPED(second = drv_prompt_name("Name: ", file_state.source_name, DRV_PROMPT_ANSWER_MAX));
    EXPECT_TRUE(second);
    EXPECT_STREQ(file_state.source_name, "new.s");
    // Both prompts show old.s, because the second is printed before new.s is read.
    EXPECT_EQ(trap_output, "Name: [old.s] Name: [old.s] ");
}

TEST_F(DrvTest, NoPromptTakesTheSyntaxAnswer) {
    opt_state.no_prompt = true;
    // Starting from a different outcome makes sure that the expected one was really returned by
    // the menu.
    DrvMenuOutcome outcome = DRV_MENU_QUIT;
    RUN_TRAPPED(outcome = drv_run_menu());
    EXPECT_EQ(outcome, DRV_MENU_SHOW_SYNTAX);
    EXPECT_EQ(trap_output, std::string(menu) + "\n");
}

// ---- Whole runs ----

TEST_F(DrvTest, RunsThatEndInTheSyntaxText) {
    // Asking for the syntax through the menu ends with 0, while -? and bad command lines end with
    // 2. Without arguments the terminal decides: off a terminal the menu answers itself with the
    // syntax text, on one it asks and the empty input quits. A lone -q does not lead to the menu
    // but to the missing source message.
    struct Case { std::vector<std::string> args; int tty; int exit; std::string printed; } cases[] = {
        {{}, 0, 0, std::string(banner) + menu + "\n" + syntax_text},
        {{"-?"}, 0, 2, std::string(banner) + syntax_text},
        {{"/?"}, 0, 2, std::string(banner) + syntax_text},
        {{"-q", "-z"}, 0, 2, "Error   2201  (0,0)      Invalid option '-z'\n\n" + std::string(syntax_text)},
        {{"-q", "a", "b", "c"}, 0, 2, "Too many parameters\n" + std::string(syntax_text)},
        {{"-q"}, 0, 2, "No source file specified\n" + std::string(syntax_text)},
        {{}, 1, 0, std::string(banner) + menu + "Choice: "},                 // a terminal: asked, quit
    };
    for (const Case& c : cases) {
        prepare_run();
        plat_state.stdout_tty = c.tty;
        plat_state.input_text = "";
        EXPECT_EQ(run_program(c.args), c.exit) << c.printed;
        EXPECT_EQ(trap_output, c.printed);
    }
}

TEST_F(DrvTest, OneSourceRunsItsPhasesAndWritesItsOutputs) {
    // The argument is prog without an extension, so this run also covers the defaults: .s for the
    // source, .mac for the compiled file and .map for the map.
    ScratchDir::write("prog.s", "proc Main() end\n");
    EXPECT_EQ(run_program({"-q", "-m", "prog"}), 0);
    EXPECT_EQ(trap_output, "\nFile: prog.s\nCompiling....\nWriting output to file 'prog.mac'\n");
    EXPECT_EQ(ScratchDir::list(), "prog.mac prog.map prog.s");
    std::string mac = ScratchDir::read("prog.mac");
    ASSERT_EQ(mac.size(), 50u + 26u + 1u);   // header, publics with "++main++", one RET
    // The four bytes from position 10 hold the offset. The length is given to the string because a
    // plain literal would end at its first zero byte.
    EXPECT_EQ(mac.substr(10, 4), std::string("\0\0\0\0", 4));   // Main at offset 0
    EXPECT_EQ(mac.back(), '\x97');

    // A failed compilation of the same names removes the stale compiled file; the earlier
    // map stays, since the new one was never completed.
    prepare_run();
    ScratchDir::write("prog.s", "end\n");
    EXPECT_EQ(run_program({"-q", "-m", "prog"}), 2);
    EXPECT_EQ(trap_output, "\nFile: prog.s\nCompiling...\nError   2333  (1,1)      syntax error\n");
    EXPECT_EQ(ScratchDir::list(), "prog.map prog.s");

    prepare_run();
    // The message names missing.s, so the default extension was added before the file was opened.
    EXPECT_EQ(run_program({"-q", "missing"}), 2);
    EXPECT_EQ(trap_output, "Error   2305  (0,0)      Error opening file 'missing.s'\n");
}

// ---- Multi-file mode ----

class MultiFileTest : public DrvTest {
protected:
    // The base set-up comes first; the script is then written to the scratch folder of the test.
    void SetUp() override {
        DrvTest::SetUp();
        // The stand-in child records its arguments, one bracketed word each, a line per run.
        ScratchDir::write("child.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> children.log\necho >> children.log\n");
        // The script is started as a program, so it needs execute permission.
        chmod("child.sh", 0755);
    }
    int run_with_child(std::vector<std::string> args) {
        prepare_run();
        std::string child = dir.path + "/child.sh";
        // The parent starts the program named by self_path for each file, so pointing it at the
        // script replaces the compiler in the children while the parent still runs in this
        // process.
        strcpy(plat_state.self_path, child.c_str());
        return run_program(args);
    }
};

TEST_F(MultiFileTest, WildCardRunsOneChildPerFileInNameOrder) {
    mkdir("src", 0777);
    mkdir("src/dir.s", 0777);
    // Three of these entries stay out although their place or name is close: src/dir.s is a
    // folder, .hidden.s starts with a dot, and noext and x.txt do not fit the pattern. C.S does
    // fit, since case is ignored, and comes before a.s because capitals sort first.
    for (const char* n : {"src/b.s", "src/a.s", "src/C.S", "src/.hidden.s", "src/noext", "src/x.txt"})
        ScratchDir::write(n, "");
    EXPECT_EQ(run_with_child({"-dX=1", "-m", "-v", "-i", "-dY", "-b", "src/*.s", "out/sub/"}), 0);
    EXPECT_EQ(trap_output, std::string(banner) + "Compiling multiple files...\n");
    // Each child gets the -d options first, then -q, the source and the output folder. The
    // parent's -m, -v, -i and -b are not passed on, and -q is added even though the parent itself
    // ran without it.
    EXPECT_EQ(ScratchDir::read("children.log"),
              "[-dX=1][-dY][-q][src/C.S][out/sub/]\n"
              "[-dX=1][-dY][-q][src/a.s][out/sub/]\n"
              "[-dX=1][-dY][-q][src/b.s][out/sub/]\n");
}

TEST_F(MultiFileTest, NameWithoutExtensionGetsADot) {
    ScratchDir::write("plain", "");
    EXPECT_EQ(run_with_child({"-q", "pl*", "out.mac"}), 0);
    // A bare name would get .s added, as missing does in an earlier test, so the file found as
    // plain is passed on with a closing dot.
    EXPECT_EQ(ScratchDir::read("children.log"), "[-q][plain.]\n");   // no directory in out.mac
}

TEST_F(MultiFileTest, ListFileNamesAreTakenLineByLine) {
    mkdir("lists", 0777);
    // The list covers a line ending with a carriage return, an empty line to skip and a last line
    // without a newline. Relative names are taken from the folder of the list, so a.s becomes
    // lists/a.s, and /abs/c.s stays as it is. None of these files exists, which does not keep the
    // children from being started.
    ScratchDir::write("lists/files", "a.s\r\n\nsub/b.s\n/abs/c.s");
    EXPECT_EQ(run_with_child({"-q", "-dZ", "@lists/files"}), 0);
    EXPECT_EQ(trap_output, "Compiling multiple files...\n");
    EXPECT_EQ(ScratchDir::read("children.log"),
              "[-dZ][-q][lists/a.s]\n[-dZ][-q][lists/sub/b.s]\n[-dZ][-q][/abs/c.s]\n");
}

TEST_F(MultiFileTest, FailuresOfMultiFileMode) {
    EXPECT_EQ(run_with_child({"-q", "*.zz"}), 2);
    EXPECT_EQ(trap_output, "Compiling multiple files...\nError   2313  (0,0)      No files matching: '*.zz'\n");

    EXPECT_EQ(run_with_child({"-q", "@nolist"}), 2);
    // The list name has no extension either and is shown with the closing dot.
    EXPECT_EQ(trap_output, "Compiling multiple files...\nError   2305  (0,0)      Error opening file 'nolist.'\n");

    // Two matching files are needed to show that the series stops: with one, a second attempt
    // could not be seen.
    ScratchDir::write("a.s", "");
    ScratchDir::write("b.s", "");
    // A child that cannot be started ends the series, and the run failed.
    prepare_run();
    strcpy(plat_state.self_path, "/nonexistent/ardc32");
    EXPECT_EQ(run_program({"-q", "*.s"}), 2);
    // The message gives only the last part of the program's path, and it appears once for the two
    // files.
    EXPECT_EQ(trap_output, "Compiling multiple files...\nerror 2 on ardc32\n");   // and no second try
    EXPECT_FALSE(ScratchDir::exists("children.log"));
}

// The parent ends with the highest exit code of its children (and of its own messages); a
// child that ends by a signal or with a code no compilation gives counts as 2. Every file
// is still compiled. The stand-in child ends as its source's name says.
TEST_F(MultiFileTest, ExitCodeIsTheHighestOfTheChildren) {
    // The arguments are -q and the source, so $2 is the source name and selects the ending. A name
    // such as zero matches no pattern and ends with 0. The file is not given its permission again;
    // the test relies on the rewrite keeping what SetUp set.
    ScratchDir::write("child.sh",
                      "#!/bin/sh\necho \"$2\" >> children.log\n"
                      "case \"$2\" in *kill*) kill -TERM $$;; *one*) exit 1;; *two*) exit 2;; *odd*) exit 7;; esac\n");
    struct Case {
        const char* list;
        int exit_code;
    } cases[] = {
        {"zero\n", 0},
        {"zero\none\nzero\n", 1},
        {"two\nzero\none\n", 2},
        {"kill\nzero\n", 2},
        {"odd\n", 2},
    };
    for (const Case& c : cases) {
        ScratchDir::write("files.lst", c.list);
        // The script appends to its log, so the log of the case before must go first. In the first
        // case there is none yet, and the failed removal is ignored.
        unlink("children.log");
        EXPECT_EQ(run_with_child({"-q", "@files.lst"}), c.exit_code) << c.list;
        // The list lies in the current folder, so its names reach the children without a prefix
        // and the log must equal the list.
        EXPECT_EQ(ScratchDir::read("children.log"), c.list);   // every file had its child
    }
    // The parent's own message counts too: an invalid -d value is an error.
    ScratchDir::write("files.lst", "zero\n");
    // With -dX=1y in front, the child's $2 is -q, which matches no pattern, so the child ends with
    // 0 and the 2 can only come from the parent.
    EXPECT_EQ(run_with_child({"-dX=1y", "-q", "@files.lst"}), 2);
}

// Each child learns its depth from ARDC32_NESTING, one more than its parent's; a run at
// depth 8 starts no children: the fatal "List files nested too deeply".
TEST_F(MultiFileTest, NestingDepthIsPassedOnAndBounded) {
    ScratchDir::write("child.sh", "#!/bin/sh\necho \"$2 $ARDC32_NESTING\" >> children.log\n");
    ScratchDir::write("files.lst", "a.s\nb.s\n");
    // Without the variable the parent counts as depth 0, so its children are told 1.
    EXPECT_EQ(run_with_child({"-q", "@files.lst"}), 0);
    EXPECT_EQ(ScratchDir::read("children.log"), "a.s 1\nb.s 1\n");

    unlink("children.log");
    // Depth 7 is the last that may start children; they run at 8.
    setenv("ARDC32_NESTING", "7", 1);
    EXPECT_EQ(run_with_child({"-q", "@files.lst"}), 0);
    EXPECT_EQ(ScratchDir::read("children.log"), "a.s 8\nb.s 8\n");

    unlink("children.log");
    setenv("ARDC32_NESTING", "8", 1);
    EXPECT_EQ(run_with_child({"-q", "@files.lst"}), 2);
    // The variable was set in the test process itself, so it is removed again; otherwise later
    // multi-file runs in this process would be refused as well.
    unsetenv("ARDC32_NESTING");
    // The refusal comes before the line about compiling multiple files, and the missing log shows
    // that no child was started.
    EXPECT_EQ(trap_output, "Error   2351  (0,0)      List files nested too deeply: 'files.lst'\n");
    EXPECT_FALSE(ScratchDir::exists("children.log"));
}

}  // namespace
