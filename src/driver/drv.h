// The driver: the program's entry, the command line and the console menu, the order of
// the phases of one compilation, and multi-file mode (one child compilation per file).
// The option flags it reads from the command line are base/opt.h's record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int DRV_DEFINE_NAME_MAX = 64;   // characters of a -d name kept (as identifiers)
constexpr int DRV_MENU_ANSWER_MAX = 9;    // characters of a menu choice line
// Characters of a name typed at a prompt or listed in a list file: what a name buffer holds.
// A longer name is refused, never cut (a cut name would compile some other file).
constexpr int DRV_PROMPT_ANSWER_MAX = 254;
// How deep list files may start compilers that start compilers: a run at this depth starts
// none ("List files nested too deeply"), so a list file that names itself cannot start
// processes without end.
constexpr int DRV_NESTING_MAX = 8;
// The environment variable through which a multi-file run tells each child its depth.
inline constexpr char DRV_NESTING_VARIABLE[] = "ARDC32_NESTING";

// drv_parse_command_line results.
constexpr uint16_t DRV_RUN_MENU = 0;
constexpr uint16_t DRV_COMPILE_ONE = 1;
constexpr uint16_t DRV_COMPILE_MANY = 2;
constexpr uint16_t DRV_SHOW_SYNTAX = 201;
constexpr uint16_t DRV_SHOW_HELP = 3;      // --help: the syntax text, exit code 0
constexpr uint16_t DRV_SHOW_VERSION = 4;   // --version: the banner's first line, exit code 0

// drv_run_menu outcomes.
enum DrvMenuOutcome { DRV_MENU_COMPILE, DRV_MENU_SHOW_SYNTAX, DRV_MENU_QUIT };

struct DrvState {
    std::string define_text;    // " -d" and the text of every -d, in command-line order
    std::vector<std::string> define_args;  // each -d argument whole, for child compilations
    // Kept here rather than in locals, which a fatal message would jump past in a test run:
    std::vector<std::string> file_names;   // multi-file mode: the files to compile, in order
    std::string typed_line;                // the last line typed at a menu prompt
    std::vector<std::string> child_args;   // multi-file mode: one child's arguments
    std::vector<char*> child_argv;         // ... as its argument vector
    std::vector<char*> child_env;          // the children's environment
    std::string child_nesting;             // its DRV_NESTING_VARIABLE entry
    const char* program_name;   // argument 0, the invocation name
    int nesting;                // DRV_NESTING_VARIABLE at start: 0 for a run a user started,
                                // n for a child of a multi-file run at depth n - 1
};
extern DrvState drv_state;

void drv_init();   // resets drv_state
// Fills the hooks through which the lower layers reach up (the source stack, the lexer,
// the preprocessor, the symbol table, the code generator and the sections call the
// modules above them only so); start-up, before any module runs.
void drv_connect_hooks();
// Every record of the compiling modules fresh and the fixed tables loaded (predefined
// symbols, command index, keywords, fixup tables): what a compilation starts from, after
// the run's own records (messages, files, options, lexer). The unit tests start so too.
void drv_prepare_compilation();
// The process entry; ends through file_shutdown.
[[noreturn]] void drv_main(int argc, char** argv);
uint16_t drv_parse_command_line(char** argv, int argc);
void drv_define_from_option(const char* text);
void drv_compile_multiple_files(const char* program_name);
DrvMenuOutcome drv_run_menu();
void drv_print_syntax();
// Prints prompt (and "[name] " when the buffer holds a name) and reads a line into name; an
// empty line keeps name, a line longer than limit characters is refused ("Name longer than
// 254 characters", fatal). Returns whether a name was taken.
bool drv_prompt_name(const char* prompt, char* name, int limit);
