// The simulated editor that stands in for the editor's built-in commands while the machine
// runs a macro: a text buffer of lines with a cursor and a block mark, the message line,
// the output of the formatted-text commands, the answers to prompts and menus, and the
// commands that act on them and on strings -- each by the number the compiler's own
// command table (tables/builtins.def) gives it. ardrun hooks sim_command and sim_menu into
// the machine; any other command stops the run as not simulated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SimPosition {
    int line;   // from 1
    int pos;    // position in the line, from 1; may lie past its end
};

struct SimState {
    std::vector<std::string> lines;        // the buffer; an empty file has no lines
    SimPosition cursor;
    bool block_begun, block_ended;         // the block mark's two ends
    SimPosition block_begin, block_end;
    std::vector<SimPosition> positions;    // PushPosition / PopPosition
    std::string message;                   // the message line: the last Message or Warn
    bool line_open;                        // Write left an output line open
    std::vector<std::string> input;        // answers to Ask, Read and menus, one a line
    size_t next_input;                     // index of the next answer
};
extern SimState sim_state;

// Starts a run with the buffer's lines and the answers.
void sim_init(std::vector<std::string> buffer, std::vector<std::string> input);

// Runs built-in command `number` with its arguments as the call left them on the stack;
// false when the run stopped (a command that is not simulated stops it).
bool sim_command(int number);

// Runs the menu whose record lies at `offset`: prints its items, reads the chosen hot key
// or item number as a line of input and runs the item's command; acc = the item number,
// 0 when the input ends.
bool sim_menu(uint32_t offset, bool with_argument);

// The simulated commands in the order of the command table, for the documentation.
struct SimCommandInfo {
    const char* name;       // as the command table spells it
    int number;             // its number in the command table
    const char* summary;    // one line: what the stand-in does
};
int sim_command_count();
const SimCommandInfo& sim_command_info(int index);
