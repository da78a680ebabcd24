// Console output: every character the compiler shows on standard output goes through
// con_. It prints the banner before the first output of a run (unless -q) and keeps the
// open-line rule: writers that leave a line open set diag_state.line_open, and the next
// message-style output (con_put) ends that line first.
#pragma once

#include <cstddef>

// Where console text goes. Null means standard output through the platform layer; tests
// set a hook to capture what a run prints.
using ConWriteHook = void (*)(const char* text, size_t length);

struct ConState {
    ConWriteHook write_hook;  // replaces standard output when set
};
extern ConState con_state;

// Resets the console record (the hook goes back to standard output). The open-line flag
// and the banner flag live in diag_state and are reset by diag_init.
void con_init();

void con_write(const char* text);       // text unchanged
void con_end_line();                    // a line end
void con_write_line(const char* text);  // con_write, then a line end
void con_put(const char* text);         // ends an open line first; leaves this one open
void con_put_line(const char* text);    // con_put, then a line end
void con_dot();                         // a progress dot; the line stays open
// "File: " and the name the file was opened under; leaves the line open and records the
// file as the last one named.
void con_file_header(int file);
// Ends the current line if a writer left it open (the last console act of a run).
void con_close_open_line();
