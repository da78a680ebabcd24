// The machine that runs compiled macros: the accumulator, the stack of 32-bit items, the
// writable copy of the code image that holds the globals, the frames of procedure calls,
// the configuration area, and every instruction of tables/opcodes.def. Built-in commands
// go to the simulated editor (vm/sim.h); the loader (vm/vmload.h) fills VmImage from a
// compiled file read by the shared reader. ardrun and the tests drive it through vm_start
// and vm_run_body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/codemap.h"
#include "reader/reader.h"

// ---- Addresses ----
//
// Every address is 32 bits. The code image lies at 0 (code offsets are addresses), the
// stack region at VM_STACK_BASE (frames, locals, string temporaries and pushed items; it
// grows down from its top), and the strings that commands and the formatting operations
// return at VM_SCRATCH_BASE. Anything else is no storage: an access there stops the run.
inline constexpr uint32_t VM_STACK_BASE = 0x01000000;
inline constexpr uint32_t VM_STACK_BYTES = 1u << 20;   // deeper recursion: "stack overflow"
inline constexpr uint32_t VM_SCRATCH_BASE = 0x02000000;
inline constexpr int VM_SCRATCH_SLOTS = 64;            // result strings alive at one time
inline constexpr uint32_t VM_SCRATCH_SLOT = 260;       // length word, 255 bytes, padding
inline constexpr int VM_STRING_MAX = 255;              // longest string a store can keep
inline constexpr int VM_FRAME_LINKAGE = 12;            // bytes between a frame base and its parameters
inline constexpr int VM_MAX_FRAMES = 20000;            // nested calls before "stack overflow"
inline constexpr int VM_MAX_HOST_DEPTH = 64;           // nested menu and body runs
inline constexpr uint64_t VM_DEFAULT_MAX_STEPS = 100000000;
inline constexpr uint32_t VM_RETURN_TO_HOST = 0xFFFFFFFF;  // return address of a body the host runs

// ---- What the loader hands the machine ----

struct VmImage {
    ReaderFile file{};                // the compiled file as the reader read it
    Codemap codemap{};                // where its bodies start and what they are called
    std::vector<uint8_t> code;        // the code image: code and global storage, writable
    std::vector<uint8_t> config;      // the configuration area: the file's, or the initial image
};

// ---- The machine's state ----

enum VmStatus {
    VM_RUNNING,
    VM_DONE,      // the body returned
    VM_HALTED,    // a HALT instruction ended the run
    VM_STOPPED,   // a runtime stop: a fault, a command not simulated, the step limit
};

// One procedure call (or body run by the host).
struct VmFrame {
    uint32_t base;          // frame base: locals below, linkage and parameters above
    uint32_t floor;         // lowest address of the frame's locals; pushed items lie below
    int32_t locals;         // bytes reserved by ENTER
    int32_t params;         // parameter bytes stated by ENTERARGS
    uint32_t return_pc;     // VM_RETURN_TO_HOST for a body the host started
    uint32_t body;          // code offset the call entered
};

// The pending parts of one formatted item (FMTSTRARG, FMTINTARG before FMTSTR/FMTINT).
struct VmFormatParts {
    bool has_fill;
    std::string fill;
    bool has_base;
    int32_t base;
};

// What the machine asks of its host: where output goes, and the built-in commands and
// menus (the simulated editor, vm/sim.h). A hook returns false after a vm_stop.
struct VmHooks {
    void (*write)(const char* text, size_t size);
    bool (*command)(int number);              // acc and the stack as the call left them
    bool (*menu)(uint32_t offset, bool with_argument);  // MENUCALL, MENUCALLARG
};

struct VmState {
    VmImage image;                   // the loaded file; image.code is the writable storage
    std::vector<uint8_t> stack;      // the stack region, VM_STACK_BYTES
    std::vector<uint8_t> scratch;    // result strings, VM_SCRATCH_SLOTS slots
    int scratch_next;                // the slot tried first by the next result
    int32_t acc;                     // accumulator: integer, character or string address
    uint32_t sp;                     // stack pointer: address of the top item
    uint32_t pc;                     // offset of the next instruction to run
    uint32_t inst;                   // offset of the instruction being run
    std::vector<VmFrame> frames;     // innermost last
    int host_depth;                  // vm_run_body calls in progress
    VmFormatParts format;
    VmStatus status;
    std::string stop_message;        // why the run stopped (VM_STOPPED)
    uint32_t stop_pc;                // offset of the instruction that stopped it
    uint64_t steps;                  // instructions run
    uint64_t max_steps;              // the step limit
    bool trace;                      // print each instruction before it runs
    VmHooks hooks;
};
extern VmState vm_state;

// Takes over a loaded image and resets everything else.
void vm_start(VmImage image, const VmHooks& hooks, uint64_t max_steps, bool trace);

// Runs the body at `address` as a call without arguments (an entry point, a key body, a
// menu item's command) until it returns, halts or stops; returns the status. A body run
// from inside a command (a menu's item) nests; HALT and stops end every level.
VmStatus vm_run_body(uint32_t address);

// Runs built-in command `number` as a key bound to it runs it (no arguments).
VmStatus vm_run_command(int number);

// Clears a HALT so that the next entry point can run (ardrun runs WhenPurged after Main).
void vm_clear_halt();

// Stops the run with a message (a command that is not simulated, a bad argument). The
// instruction being run is named in the report.
[[gnu::format(printf, 1, 2)]] void vm_stop(const char* format, ...);

// The report of a stopped run: the message, the code offset, the body and, with debugger
// information, the source line.
std::string vm_stop_report();

// The name of the body the call entered at `body` (a procedure, "Main", a key's or a menu
// item's body), with `offset` inside it when the name is only known for the start.
std::string vm_body_name(uint32_t body, uint32_t offset);

// ---- Services for the commands ----

bool vm_pop(int32_t* value);                 // false (and a stop) when nothing is left
bool vm_push(int32_t value);
bool vm_read_string(uint32_t address, std::string* text);   // false: a stop was made
bool vm_store_string(uint32_t address, const std::string& text, int capacity);
// A fresh result string (at most 255 characters); its address, or 0 after a stop.
uint32_t vm_result_string(const std::string& text);
void vm_output(const std::string& text);     // the program's output, in order

// Integer and string settings of the configuration area.
bool vm_int_setting(int number, int32_t* value);
bool vm_set_int_setting(int number, int32_t value);
bool vm_string_setting(int number, std::string* text);
bool vm_set_string_setting(int number, const std::string& text);

// The digits of n in `base` (2 to 36): a minus sign in base 10, the unsigned 32-bit value
// in the others, lower-case letters above 9 -- as the compiler folds str() in .si sources.
std::string vm_number_text(int32_t n, int32_t base);

// One instruction at `offset` as text ("JFS -> 0x0012"), for the trace.
std::string vm_disassemble(uint32_t offset);

// The entry point (READER_MAIN, READER_WHEN_LOADED, ...) of the loaded file, or
// READER_NO_ADDRESS.
int32_t vm_entry_point(ReaderEntryPoint which);
