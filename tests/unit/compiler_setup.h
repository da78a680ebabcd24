// The set-up the compiler's unit tests share: the records of a run fresh with its end and
// its console trapped (run_trap.h), every compiling module initialised and the fixed tables
// loaded as the driver starts a compilation, a source text written to the scratch directory
// and opened, a whole run of the program on a command line, what a run printed, and the
// code bytes emitted. A fixture derives from CompilerTest and says only what differs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/file.h"
#include "codegen/code.h"
#include "driver/drv.h"
#include "front/lex.h"
#include "run_trap.h"
#include "scratch_dir.h"
#include "symbols/sym.h"

// A compilation's starting point: the run's records (trap_reset), then every compiling
// module and the fixed tables (predefined symbols, command index, keywords, fixup tables),
// and an empty code buffer at top level.
inline void compiler_setup(bool quiet = true) {
    trap_reset(quiet);
    drv_prepare_compilation();
    code_init();
}

// Closes every source still open and resets the file table.
inline void close_sources() {
    for (int slot = 1; slot <= FILE_SOURCE_SLOTS; slot++)
        if (file_state.slots[slot].is_open) file_close(slot);
    file_init();
}

// Writes `text` as the file `name` of the current (scratch) directory and opens it as the
// first source, its first character read.
inline void open_source(const std::string& text, const char* name = "test.s") {
    ScratchDir::write(name, text);
    lex_open_source(0, FILE_NO_POSITION, 0, name);
}

// open_source, then the first token read.
inline void begin_source(const std::string& text, const char* name = "test.s") {
    open_source(text, name);
    lex_next_token();
}

// Everything `run` prints; a fatal message ends it there and leaves its exit code in
// trap_exit_code (-1 when the run did not end).
template <typename F>
std::string printed(F run) {
    trap_output.clear();
    trap_exit_code = -1;
    RUN_TRAPPED(run());
    return trap_output;
}

// A whole run of the program in this process on these arguments (argument 0, the program
// name, is added); returns the exit code.
inline int run_program(std::vector<std::string> args) {
    args.insert(args.begin(), "ardc32");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    RUN_TRAPPED(drv_main(int(args.size()), argv.data()));
    return trap_exit_code;
}

// The code bytes from `start` up to the emit position.
template <typename Byte = uint8_t>
std::vector<Byte> code_since(int32_t start) {
    std::vector<Byte> out;
    for (int32_t i = start; i < code_state.code_pos; i++) out.push_back(Byte(code_state.code_buf[i]));
    return out;
}

// A global symbol as a declaring module leaves it: kind, type, address and flags set.
inline Symbol* global_symbol(const char* name, int32_t kind, int32_t type, int32_t address,
                             uint32_t flags = SYM_INITIALIZED | SYM_DEFINED) {
    Symbol* s = sym_insert(&sym_state.global, name, SYM_CREATE_GLOBAL, 0, 1, 1).sym;
    s->kind = kind;
    s->type = type;
    s->address = address;
    s->flags = flags;
    return s;
}

// The messages printed, one per line, as "code (line,column) text" (the code being 1000 x
// severity + number) with the class name and the padding dropped. With file_headers each
// "File: NAME" is a line of its own, so that a test sees which file a message names;
// without, header lines are left out.
inline std::string printed_messages(bool file_headers = false) {
    std::istringstream in(trap_output);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("File: ", 0) == 0) {
            if (!file_headers) continue;
            // A header is left open: the message that follows ends the line.
            size_t end = line.find(' ', 6);
            out += line.substr(0, end) + "\n";
            if (end == std::string::npos) continue;
            line = line.substr(end + 1);
        }
        std::istringstream words(line);
        std::string cls, code, word;
        words >> cls;
        if (cls != "Note" && cls != "Warning" && cls != "Error") continue;
        words >> code;
        std::string m = code;
        while (words >> word) m += " " + word;
        out += m + "\n";
    }
    return out;
}

// A fixture whose tests run in a scratch directory on a fresh compilation.
class CompilerTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { compiler_setup(); }
    void TearDown() override { close_sources(); }
};
