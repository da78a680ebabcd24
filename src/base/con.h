// Console output: every character the compiler shows on standard output goes through
// con_ (and from there through the platform layer, whose write hook lets tests capture
// it). It prints the banner before the first output of a run (unless -q) and keeps the
// open-line rule: writers that leave a line open set diag_state.line_open, and the next
// message-style output (con_put) ends that line first. Answers to a prompt are read here too.
#pragma once

// The console keeps no record of its own: the open-line and banner flags belong to the
// diagnostics record (diag_state.line_open, diag_state.banner_shown).

void con_write(const char* text);       // text unchanged
void con_end_line();                    // a line end
void con_write_line(const char* text);  // con_write, then a line end
void con_put(const char* text);         // ends an open line first; leaves this one open
void con_put_line(const char* text);    // con_put, then a line end
void con_dot();                         // a progress dot; the line stays open
// "File: " and the name the file was opened under; leaves the line open and records the
// file as the last one named.
void con_file_header(int file);
// The header of the main source (file index 0) shown before it is opened, by its settled
// name: the same line con_file_header(0) shows once it is open.
void con_name_header(const char* name);
// Marks the current line as left open by a progress writer ("Compiling..."), so that the
// next con_put ends it first.
void con_mark_line_open();
// The banner's first line alone (--version), in place of the banner.
void con_write_version();
// Ends the current line if a writer left it open (the last console act of a run).
void con_close_open_line();
// Reads one answer line of at most limit characters (line end removed) after a prompt the
// caller printed; returns false at the end of input.
bool con_read_answer(char* answer, int limit);
