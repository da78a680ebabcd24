// Names that do not fit the 254-character name buffers, wherever they come from: typed at
// the menu's prompts, listed in a list file, found by a wild card. Each is refused whole with
// "Name longer than 254 characters" and never cut into the name of some other file; a name
// that fits is taken as it is. A source opened under a name with no room for a default
// extension still compiles.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler_setup.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"

namespace {

const std::string menu_and_choice =
    "B - Burnin/Configure editor\n"
    "C - Compile stand-alone Macro\n"
    "? - Show command-line parameters\n"
    "\n"
    "Choice: \n";

std::string refusal(const std::string& name) {
    return "Error   2344  (0,0)      Name longer than 254 characters: '" + name + "'\n";
}

void prepare_run() { compiler_setup(); }

class NamesTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override {
        prepare_run();
        // A stand-in child that records its arguments, one bracketed word each.
        ScratchDir::write("child.sh",
                          "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> children.log\n"
                          "echo >> children.log\n");
        chmod("child.sh", 0755);
    }
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        file_init();
    }
    int run_with_child(std::vector<std::string> args) {
        prepare_run();
        std::string child = dir.path + "/child.sh";
        strcpy(plat_state.self_path, child.c_str());
        return run_program(args);
    }
};

TEST_F(NamesTest, MenuPromptTakesANameThatFitsAndRefusesALongerOne) {
    const std::string fits(254, 'f'), too_long(255, 'g');
    const std::string source_prompt = "Name of source file to compile: ";
    const std::string ui_prompt = "Filename of interface file: ";
    struct Case {
        const char* what;
        std::string input;
        DrvMenuOutcome outcome;
        std::string printed;
        std::string source;
        std::string editor;
        int exit_code;
    };
    const Case cases[] = {
        {"254 characters fit", "c\n" + fits + "\n", DRV_MENU_COMPILE, menu_and_choice + source_prompt,
         fits, "", -1},
        {"255 characters are refused", "c\n" + too_long + "\n", DRV_MENU_QUIT,
         menu_and_choice + source_prompt + refusal(too_long), "", "", 2},
        // The rest of a long interface name must not become the editor's name.
        {"a long interface name is refused before the editor prompt", "b\n" + too_long + "vke\n\n",
         DRV_MENU_QUIT, menu_and_choice + ui_prompt + refusal(too_long + "vke"), "", "", 2},
        {"a long editor name is refused", "b\nmy.ui\n" + too_long + "\n", DRV_MENU_QUIT,
         menu_and_choice + ui_prompt + "Filename of The Vornic Editor:  [x.exe] " + refusal(too_long),
         "my.ui", "x.exe", 2},
    };
    for (const Case& c : cases) {
        prepare_run();
        plat_state.input_text = c.input.c_str();
        DrvMenuOutcome outcome = DRV_MENU_QUIT;
        RUN_TRAPPED(outcome = drv_run_menu());
        EXPECT_EQ(trap_exit_code, c.exit_code) << c.what;
        if (c.exit_code == -1) {
            EXPECT_EQ(outcome, c.outcome) << c.what;
        }
        EXPECT_EQ(trap_output, c.printed) << c.what;
        EXPECT_EQ(std::string(file_state.source_name), c.source) << c.what;
        EXPECT_EQ(std::string(file_state.editor_name), c.editor) << c.what;
    }
}

TEST_F(NamesTest, ListFileLineThatFitsIsPassedOnAndALongerOneRefused) {
    const std::string fits(254, 'f'), too_long(255, 'g');
    ScratchDir::write("fits.lst", "a.s\n" + fits + "\r\nb.s\n");
    EXPECT_EQ(run_with_child({"-q", "@fits.lst"}), 0);
    EXPECT_EQ(ScratchDir::read("children.log"), "[-q][a.s]\n[-q][" + fits + "]\n[-q][b.s]\n");
    unlink("children.log");

    // Refused before any child runs: nothing of the list is compiled.
    ScratchDir::write("long.lst", "a.s\n" + too_long + "\nb.s\n");
    EXPECT_EQ(run_with_child({"-q", "@long.lst"}), 2);
    EXPECT_EQ(trap_output, "Compiling multiple files...\n" + refusal(too_long));
    EXPECT_FALSE(ScratchDir::exists("children.log"));
}

TEST_F(NamesTest, WildCardMatchTooLongForANameIsRefusedNotLeftOut) {
    mkdir("src", 0777);
    ScratchDir::write("src/a.s", "");
    const std::string stored = std::string(253, 'n') + ".s";   // 255 characters
    ScratchDir::write("src/" + stored, "");
    EXPECT_EQ(run_with_child({"-q", "src/*.s"}), 2);
    EXPECT_EQ(trap_output, "Compiling multiple files...\n" + refusal(stored));
    EXPECT_FALSE(ScratchDir::exists("children.log"));
}

TEST_F(NamesTest, SourceWithNoRoomForADefaultExtensionStillCompiles) {
    // Given with a final ".", the 253-character name is opened without an extension. Neither
    // the name recorded for the debugger nor the map name (no -m) may end the run.
    const std::string name(253, 's');
    ScratchDir::write(name, "proc Main() end\n");
    EXPECT_EQ(run_program({"-q", name + ".", "out"}), 0) << trap_output;
    EXPECT_EQ(trap_output, "\nFile: " + name + "\nCompiling....\nWriting output to file 'out.mac'\n");
    EXPECT_EQ(ScratchDir::read("out.mac").size(), 77u);
}

}  // namespace
