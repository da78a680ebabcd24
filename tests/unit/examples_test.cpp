// The example macros of examples/ compile as a user would compile them: each source is
// copied into a scratch folder and compiled by a whole run of the program, which must
// print no message at all, end with 0 and write the compiled macro file.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler_setup.h"
#include "front/lex.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"

namespace {

const std::string kExamples = std::string(ARDC_TEST_DATA) + "/../examples";

std::vector<std::string> example_sources() {
    std::vector<std::string> names;
    if (DIR* d = opendir(kExamples.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 2 && n.compare(n.size() - 2, 2, ".s") == 0) names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExamplesTest, EveryExampleCompilesWithoutAMessage) {
    std::vector<std::string> sources = example_sources();
    // hello.s and the multi-procedure tidy.s at least.
    ASSERT_GE(sources.size(), 2u) << kExamples;
    for (const std::string& name : sources) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        ScratchDir::write(name, ScratchDir::read(kExamples + "/" + name));
        trap_reset();
        EXPECT_EQ(run_program({"-q", name}), 0) << trap_output;
        std::string base = name.substr(0, name.size() - 2);
        std::string head = "\nFile: " + name + "\nCompiling";
        std::string tail = "\nWriting output to file '" + base + ".mac'\n";
        ASSERT_GE(trap_output.size(), head.size() + tail.size()) << trap_output;
        EXPECT_EQ(trap_output.substr(0, head.size()), head) << trap_output;
        EXPECT_EQ(trap_output.substr(trap_output.size() - tail.size()), tail) << trap_output;
        // Between them only the progress dots: one line, no message.
        std::string dots = trap_output.substr(head.size(), trap_output.size() - head.size() - tail.size());
        EXPECT_EQ(dots.find_first_not_of('.'), std::string::npos) << trap_output;
        std::string mac = ScratchDir::read(base + ".mac");
        ASSERT_GE(mac.size(), 50u);
        EXPECT_EQ(mac.substr(0, 7), std::string("\xff\xff" "Quenz", 7));
        plat_state.exit_hook = nullptr;
        file_init();
    }
}

}  // namespace
