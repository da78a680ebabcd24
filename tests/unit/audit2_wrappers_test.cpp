// The file wrappers' own messages for operations the system refuses: writing, reading,
// seeking and closing, each fatal and naming the file; and an output whose final name was
// taken by a directory while it was written, which keeps the directory and no work file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "run_trap.h"
#include "scratch_dir.h"

namespace {

std::string fatal_line(int number, const std::string& text) {
    char tag[48];
    snprintf(tag, sizeof tag, "Error   %04d  (0,0)      ", 2000 + number);
    return tag + text + "\n";
}

class WrapperTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { trap_reset(); }
    void TearDown() override {
        plat_state.exit_hook = nullptr;
        file_init();
    }
};

// A descriptor no file is open on: what the system gives when an operation fails.
constexpr int NO_SUCH_DESCRIPTOR = 9999;

TEST_F(WrapperTest, RefusedOperationsAreFatalAndNameTheFile) {
    ScratchDir::write("a.txt", "abc");
    // After a read or seek error the end of the run closes the same broken handle: its
    // message follows, and the run still ends once.
    const std::string close_error = fatal_line(307, "Error closing file 'a.txt'");
    struct Case {
        const char* what;
        std::string printed;
    } cases[] = {
        {"write to a file opened for reading", fatal_line(308, "Error writing file 'a.txt'")},
        {"read refused", fatal_line(309, "Error reading file 'a.txt'") + close_error},
        {"seek refused", fatal_line(310, "Seek error in file 'a.txt'") + close_error},
        {"close refused", close_error},
    };
    for (const Case& c : cases) {
        trap_reset();
        int slot = -1;
        RUN_TRAPPED(slot = file_open(FILE_MODE_READ, "a.txt"));
        ASSERT_GE(slot, 0) << trap_output;
        const std::string what = c.what;
        int real = file_state.slots[slot].os_handle;
        if (what != "write to a file opened for reading") file_state.slots[slot].os_handle = NO_SUCH_DESCRIPTOR;
        char buffer[4];
        RUN_TRAPPED(if (what == "write to a file opened for reading") file_write_block(3, "xyz", slot);
                    else if (what == "read refused") file_read_block(3, buffer, slot);
                    else if (what == "seek refused") file_seek(PLAT_SEEK_SET, 1, slot);
                    else file_close(slot));
        EXPECT_EQ(trap_exit_code, 2) << c.what;
        EXPECT_EQ(trap_output, c.printed) << c.what;
        if (what != "write to a file opened for reading") close(real);
    }
    EXPECT_EQ(ScratchDir::read("a.txt"), "abc");
}

TEST_F(WrapperTest, OutputWhoseNameBecameADirectoryIsNotRenamedOntoIt) {
    strcpy(file_state.source_name, "prog.s");
    int slot = -1;
    RUN_TRAPPED(slot = file_open_output(); file_write_block(3, "new", slot); file_mark_complete(slot));
    ASSERT_GE(slot, 0) << trap_output;
    ASSERT_EQ(mkdir("prog.mac", 0777), 0);
    RUN_TRAPPED(file_close(slot));
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_EQ(trap_output, "Writing output to file 'prog.mac'\n" + fatal_line(307, "Error closing file 'prog.mac'"));
    struct stat st;
    ASSERT_EQ(stat("prog.mac", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(ScratchDir::list(), "prog.mac");          // no work file left beside it
    EXPECT_EQ(ScratchDir::list("prog.mac"), "");
}

}  // namespace
