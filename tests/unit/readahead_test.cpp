// Reading includes ahead: which lines the include scanner takes for include lines (also
// across block ends), and the platform's side: what a worker read is handed out only to a
// source opened by the same path, reads, seeks and closes like the file, and whatever the
// worker could not read is left for the open to find and report as it always does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "base/mem.h"
#include "compiler_setup.h"
#include "front/incscan.h"
#include "platform/plat.h"
#include "platform/prefetch.h"
#include "scratch_dir.h"

namespace {

TEST(IncludeScanner, TellsIncludeLinesFromOthers) {
    struct Case {
        const char* line;
        const char* name;   // nullptr: not an include line
        bool bracketed;
    } cases[] = {
        {"#include \"a.inc\"", "a.inc", false},
        {"#include 'a.inc'", "a.inc", false},
        {"#INCLUDE \"a.inc\"", "a.inc", false},
        {"  \t#include\t\"sub\\x.inc\"  // comment", "sub\\x.inc", false},
        {"#include\"a.inc\"", "a.inc", false},
        {"#include [\"a.inc\"]", "a.inc", true},
        {"#include [ 'a.inc' ] rest", "a.inc", true},
        {"#include \"a\x1a.inc\"", "a\x1a.inc", false},   // blanks of the lexer's are name bytes
        {"#include \"a.inc", nullptr, false},           // not terminated
        {"#include \"\"", nullptr, false},              // no name
        {"#include [\"a.inc\"", nullptr, false},        // no "]"
        {"#include a.inc", nullptr, false},
        {"#includes \"a.inc\"", nullptr, false},        // another directive
        {"# include \"a.inc\"", nullptr, false},        // the name must follow "#"
        {"#ifexist \"a.inc\"", nullptr, false},
        {"x #include \"a.inc\"", nullptr, false},       // not at the start of the line
        {"// #include \"a.inc\"", nullptr, false},
        {"#include \"a\rb.inc\"", nullptr, false},      // a line end inside the name
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        IncscanName found{};
        bool is = incscan_line(c.line, strlen(c.line), &found);
        EXPECT_EQ(is, c.name != nullptr) << c.line;
        if (!is || !c.name) continue;
        EXPECT_EQ(std::string(found.name), c.name) << c.line;
        EXPECT_EQ(found.bracketed, c.bracketed) << c.line;
    }
    std::string longest = "#include \"" + std::string(1023, 'n') + "\"";
    std::string too_long = "#include \"" + std::string(1024, 'n') + "\"";
    IncscanName found{};
    EXPECT_TRUE(incscan_line(longest.data(), longest.size(), &found));
    EXPECT_FALSE(incscan_line(too_long.data(), too_long.size(), &found));
}

// The paths requested from the read-ahead and not yet opened, in the order asked.
std::vector<std::string> requested() {
    std::vector<std::pair<unsigned, std::string>> live;
    for (int head : prefetch_state.chains)
        for (int n = head; n != PREFETCH_NONE; n = prefetch_state.entries[n].chain_next)
            live.push_back({prefetch_state.entries[n].number, prefetch_state.entries[n].path});
    std::sort(live.begin(), live.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : live) paths.push_back(path);
    return paths;
}

class ReadAheadTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override {
        plat_init("ardc_unit");
        mem_fault_arm(0, false);
    }
    void TearDown() override { plat_forget_read_ahead(); }

    // Scans text as a source read in blocks of the sizes given (the last one is its last).
    std::vector<std::string> scan(const std::string& text, std::vector<size_t> blocks) {
        plat_forget_read_ahead();
        size_t at = 0;
        for (size_t i = 0; i < blocks.size(); i++) {
            incscan_block(1, (const unsigned char*)text.data() + at, long(blocks[i]), i == 0, i + 1 == blocks.size());
            at += blocks[i];
        }
        return requested();
    }
};

TEST_F(ReadAheadTest, ScannerFindsIncludesInEveryBlockAndAcrossBlockEnds) {
    std::string text = "x = 1\n#include \"one\"\r\n  #include \"two\"\nproc #include \"no\"\n#include \"three\"";
    std::vector<std::string> all = {"one", "two", "three"};
    EXPECT_EQ(scan(text, {text.size()}), all);
    // Every place a block can end, the middle of each include line among them.
    for (size_t cut = 1; cut < text.size(); cut++) EXPECT_EQ(scan(text, {cut, text.size() - cut}), all) << cut;
    // One byte at a time: lines cut many times over.
    EXPECT_EQ(scan(text, std::vector<size_t>(text.size(), 1)), all);
    // A line that is no include line cut at a block end stays none; a long blank start
    // is kept until the line ends.
    std::string tricky = "abc #include \"no\"\n" + std::string(300, ' ') + "#include \"yes\"\n";
    for (size_t cut = 1; cut < tricky.size(); cut++)
        EXPECT_EQ(scan(tricky, {cut, tricky.size() - cut}), std::vector<std::string>{"yes"}) << cut;
    // A cut line longer than the scanner keeps is not read ahead, and the next one is.
    std::string longer = std::string(INCSCAN_CARRY + 10, ' ') + "#include \"lost\"\n#include \"next\"\n";
    EXPECT_EQ(scan(longer, {INCSCAN_CARRY + 5, longer.size() - INCSCAN_CARRY - 5}),
              std::vector<std::string>{"next"});
    // A new source in the same slot starts afresh: nothing of the line another one's
    // block ended in is kept.
    plat_forget_read_ahead();
    incscan_block(2, (const unsigned char*)"#include \"pa", 12, true, false);
    incscan_block(2, (const unsigned char*)"rt\"\n", 4, true, true);
    EXPECT_EQ(requested(), std::vector<std::string>{});
}

TEST_F(ReadAheadTest, NothingIsAskedWhileAFaultIsArmedOrTheSwitchIsOff) {
    plat_state.no_read_ahead = true;
    EXPECT_TRUE(scan("#include \"a\"\n", {13}).empty());
    plat_state.no_read_ahead = false;
    mem_fault_arm(1000000, false);
    EXPECT_TRUE(scan("#include \"a\"\n", {13}).empty());
    mem_fault_arm(0, false);
    plat_fault_arm(PLAT_CALL_OPEN, 1000000, EIO, 0);
    EXPECT_TRUE(scan("#include \"a\"\n", {13}).empty());
    plat_fault_arm(PLAT_CALL_OPEN, 0, 0, 0);
    EXPECT_EQ(scan("#include \"a\"\n", {13}), std::vector<std::string>{"a"});
}

// Waits until a worker has read (or failed to read) the oldest request of path.
void wait_read(const char* path) {
    for (int head : prefetch_state.chains)
        for (int n = head; n != PREFETCH_NONE; n = prefetch_state.entries[n].chain_next) {
            PrefetchEntry& e = prefetch_state.entries[n];
            if (strcmp(e.path, path) != 0) continue;
            while (e.state.load() == PREFETCH_QUEUED || e.state.load() == PREFETCH_WORKING) usleep(100);
            return;
        }
}

// Opens path as a source, after the read-ahead of it was waited for.
int open_read_ahead(const char* path) {
    plat_state.read_ahead_waits = true;
    int handle = plat_open_source(path);
    plat_state.read_ahead_waits = false;
    return handle;
}

std::string read_all(int handle, long block) {
    std::string bytes;
    char buffer[8192];
    long n;
    while ((n = plat_read(handle, buffer, block)) > 0) bytes.append(buffer, size_t(n));
    return n == 0 ? bytes : "<error>";
}

TEST_F(ReadAheadTest, ASourceReadAheadIsReadFromMemoryLikeTheFile) {
    std::string content(10000, 'a');
    for (size_t i = 0; i < content.size(); i++) content[i] = char('a' + i % 26);
    mkdir("Sub", 0777);
    ScratchDir::write("Sub/inc.s", content);
    ScratchDir::write("empty.s", "");
    plat_read_ahead("Sub\\inc.s");
    plat_read_ahead("empty.s");
    // The same path, '\' or '/', opened as a source: served from memory.
    int h = open_read_ahead("Sub/inc.s");
    ASSERT_TRUE(prefetch_is_handle(h));
    EXPECT_EQ(read_all(h, 4095), content);
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_SET, 5), 5);
    char buffer[4];
    EXPECT_EQ(plat_read(h, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "fgh");
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_CUR, -2), 6);
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_END, -1), 9999);
    EXPECT_EQ(plat_read(h, buffer, 4), 1);
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_END, 10), 10010);   // past the end, as lseek allows
    EXPECT_EQ(plat_read(h, buffer, 4), 0);
    EXPECT_EQ(plat_seek(h, PLAT_SEEK_SET, -1), -1);
    EXPECT_EQ(plat_state.last_error, EINVAL);
    EXPECT_EQ(plat_write(h, "x", 1), -1);                // open for reading only
    EXPECT_EQ(plat_state.last_error, EBADF);
    EXPECT_TRUE(plat_close(h));
    int e = open_read_ahead("empty.s");
    ASSERT_TRUE(prefetch_is_handle(e));
    EXPECT_EQ(read_all(e, 4095), "");
    EXPECT_TRUE(plat_close(e));
    EXPECT_EQ(plat_state.read_ahead_served, 2);
    // Taken once: the next open of the same path reads the file.
    int again = plat_open_source("Sub/inc.s");
    ASSERT_GE(again, 0);
    EXPECT_FALSE(prefetch_is_handle(again));
    EXPECT_EQ(read_all(again, 4095), content);
    EXPECT_TRUE(plat_close(again));
    // Only a source is served: any other open reads the file itself.
    plat_read_ahead("Sub/inc.s");
    wait_read("Sub/inc.s");
    EXPECT_EQ(prefetch_state.bytes_kept.load(), long(content.size()));
    int plain = plat_open_read("Sub/inc.s");
    EXPECT_FALSE(prefetch_is_handle(plain));
    plat_close(plain);
    plat_forget_read_ahead();
    EXPECT_EQ(prefetch_state.bytes_kept.load(), 0);   // what was read ahead is released
}

// A source whose first block names an include shows the block hook the text after that
// block at once, so the includes of its later blocks are asked for before those blocks are
// read; each byte is still shown once (a line cut at the first block's end included), and
// a first block without an include costs no look further on.
TEST_F(ReadAheadTest, AFirstBlockWithAnIncludeShowsTheTextAfterIt) {
    std::string filler = "// " + std::string(4200, 'x') + "\n";
    std::string head = "#include \"a\"\n";
    std::string cut = head + std::string(FILE_BLOCK_SIZE - 5 - head.size() - 1, ' ') + "\n" +
                      "#include \"b\"\n";   // "b" stands across the first block's end
    struct Case {
        std::string text;
        std::vector<std::string> after_first, at_end;
    } cases[] = {
        {head + filler + "#include \"b\"\n" + filler + "#include \"c\"", {"a", "b", "c"}, {"a", "b", "c"}},
        {cut + filler + "#include \"c\"\n", {"a", "b", "c"}, {"a", "b", "c"}},
        {"x = 1\n" + filler + "#include \"b\"\n", {}, {"b"}},
        // "mid" stands across the end of what the first look showed, in a block shown
        // only from there on.
        {head + std::string(FILE_BLOCK_SIZE + FILE_AHEAD_SIZE - 5 - head.size(), '\n') +
             "#include \"mid\"\n" + std::string(5000, '\n') + "#include \"far\"\n",
         {"a"}, {"a", "mid", "far"}},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        compiler_setup();
        plat_forget_read_ahead();
        open_source(cases[i].text, "main.s");
        EXPECT_EQ(requested(), cases[i].after_first) << i;
        do reader.read_pos = reader.buffer_bytes;
        while (file_refill() != FILE_END_OF_DATA);
        EXPECT_EQ(requested(), cases[i].at_end) << i;
        close_sources();
    }
}

// A look further on moves nothing: the reads go on where they were, from a file or from a
// source served from memory; none is made where sources are not read ahead.
TEST_F(ReadAheadTest, PeekingLeavesThePositionAlone) {
    ScratchDir::write("inc.s", "abcdefgh");
    plat_read_ahead("inc.s");
    int handles[] = {open_read_ahead("inc.s"), plat_open_source("inc.s")};
    EXPECT_TRUE(prefetch_is_handle(handles[0]));
    EXPECT_FALSE(prefetch_is_handle(handles[1]));
    for (int h : handles) {
        char buffer[8];
        EXPECT_EQ(plat_read(h, buffer, 2), 2);
        EXPECT_EQ(plat_peek(h, 5, buffer, 8), 3);
        EXPECT_EQ(std::string(buffer, 3), "fgh");
        EXPECT_EQ(plat_peek(h, 9, buffer, 8), 0);
        EXPECT_EQ(plat_read(h, buffer, 2), 2);
        EXPECT_EQ(std::string(buffer, 2), "cd");
        plat_state.no_read_ahead = true;
        EXPECT_EQ(plat_peek(h, 0, buffer, 8), 0);
        plat_state.no_read_ahead = false;
        EXPECT_TRUE(plat_close(h));
    }
}

TEST_F(ReadAheadTest, WhatAWorkerCannotReadIsLeftToTheOpen) {
    mkdir("adir", 0777);
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    ScratchDir::write("Lower.s", "x");
    ScratchDir::write("big.s", std::string(PREFETCH_FILE_MAX + 1, 'b'));
    struct Case {
        const char* path;
        int error;   // of the open; 0: it opens (from the file)
    } cases[] = {{"adir", EISDIR}, {"pipe", EINVAL}, {"missing.s", ENOENT}, {"LOWER.S", 0}, {"big.s", 0}};
    for (const Case& c : cases) plat_read_ahead(c.path);
    for (const Case& c : cases) {
        int h = open_read_ahead(c.path);
        EXPECT_FALSE(prefetch_is_handle(h)) << c.path;
        if (c.error) {
            EXPECT_EQ(h, -1) << c.path;
            EXPECT_EQ(plat_state.last_error, c.error) << c.path;
        } else {
            EXPECT_GE(h, 0) << c.path;
            plat_close(h);
        }
    }
    EXPECT_EQ(plat_state.read_ahead_served, 0);
}

// What was read is forgotten when the run creates, renames or removes a file, or opens one
// for update: the path may name other bytes now. A request not read yet may stay.
TEST_F(ReadAheadTest, FilesTheRunChangesAreReadAgain) {
    ScratchDir::write("inc.s", "old");
    ScratchDir::write("other.s", "new");
    struct Change {
        const char* what;
        bool (*make)();
    } changes[] = {
        {"rename", [] { return plat_rename("inc.s", "moved.s") && plat_rename("moved.s", "inc.s"); }},
        {"remove", [] { ScratchDir::write("gone.s", "x"); return plat_remove("gone.s"); }},
        {"create", [] { int h = plat_create_exclusive("made.s"); return h >= 0 && plat_close(h) && plat_remove("made.s"); }},
        {"update", [] { int h = plat_open_update("other.s"); return h >= 0 && plat_close(h); }},
    };
    for (const Change& c : changes) {
        plat_read_ahead("inc.s");
        int first = open_read_ahead("inc.s");   // waited for: read, kept and taken
        ASSERT_TRUE(prefetch_is_handle(first)) << c.what;
        plat_close(first);
        plat_read_ahead("inc.s");
        wait_read("inc.s");
        ASSERT_TRUE(c.make()) << c.what;
        int after = plat_open_source("inc.s");
        EXPECT_FALSE(prefetch_is_handle(after)) << c.what;
        EXPECT_EQ(read_all(after, 100), "old") << c.what;
        plat_close(after);
    }
}

}  // namespace
