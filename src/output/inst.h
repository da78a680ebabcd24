// Interface installation: burns a compiled interface into the editor's executable (its
// configuration area, found by the signature, takes the settings; the interface image is
// appended in place of any earlier one), or writes the separate files "vkeui.dat" and
// "vkecfg.dat" that the editor loads by itself. out_write_result hands over to inst_install.
#pragma once

#include <cstdint>

#include "base/file.h"
#include "output/out.h"

constexpr int INST_WORK_ATTEMPTS = 16;       // fresh work-file names tried before giving up
constexpr int INST_ANSWER_MAX = 7;           // characters of the Y/N answer line
constexpr int INST_EMPTY_PUBLICS_SIZE = 4;   // a publics area of its header alone
// GuiStartupFlags bits that make the editor want its interface in separate files.
constexpr int INST_SEPARATE_FLAGS_MASK = 0x94;

struct InstState {
    bool random_seeded;        // the work-name generator was seeded (once per run)
    uint32_t random_state;     // its state
    bool forced_separate;      // GuiStartupFlags asked for separate files
    char work_name[FILE_NAME_SIZE];  // the last work file created
    int exe_slot;              // the editor's executable while the burn-in has it open
    uint8_t* exe_bytes;        // the executable as loaded (released by inst_init)
    long exe_length;           // its length in bytes
};
extern InstState inst_state;

void inst_init();   // also releases a loaded executable

// The installation of an interface compilation, run by out_write_result after the headers
// are filled: the burn-in (unless -s), the separate files when wanted. Returns success;
// a failure has been reported ("Error burning in configuration").
bool inst_install(const OutParts& parts);

// Bytes of the interface macro: 0 when there are no keys, no publics and no code; else the
// code image's end in the block table.
long inst_interface_macro_length();

// Burns the configuration and the interface image into the editor's executable; reports
// what went wrong and returns false on a failure that leaves the executable as it was.
bool inst_burn_in(const OutParts& parts, long macro_length);

// Writes "vkecfg.dat" (settings) or "vkeui.dat" beside the path of the editor name buffer.
void inst_write_separate(const OutParts& parts, bool settings);

// Writes the interface image to an open file: the 329-byte interface header with the
// recorded source name, then the key data, publics and code blocks. Returns its length,
// 0 when a write failed.
long inst_write_interface(const OutParts& parts, int slot);

// Creates a new work file with a fresh name in the directory of `name`; returns its slot
// (name in inst_state.work_name), or FILE_NO_SLOT after "Cannot create work file".
int inst_create_work_file(const char* extension, const char* name);

// Replaces a leading home directory in name by "~".
void inst_home_prefix(char* name);

// The source name as the interface records it: home directory shortened and, with -q and
// -! together, a directory whose name starts with a digit replaced by its sibling "ui".
void inst_recorded_name(const char* source, char* out);
