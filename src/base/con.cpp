// Console output: the banner, the open-line rule and the "File: " header, and the answer
// lines read after a prompt. All text goes through the platform layer.
#include "base/con.h"

#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/opt.h"
#include "platform/plat.h"

// The build number shown in the banner's parentheses (the INTERNAL_VERSION constant).
static constexpr int BUILD_NUMBER = 12411;
static constexpr char BANNER_FIRST_LINE[] = "Ardel Compiler V4.50.5 - 2025 Apr 14 (12385)";
static constexpr char BANNER_NOTICE[] = "Copyright (c) The Ardel compiler developers. All rights reserved.";
static constexpr int BANNER_DIGITS = 5;  // the stored build number inside the parentheses

static void emit(const char* text) { plat_console_write(text, std::strlen(text)); }

// The banner's first line carries a stored build number; the real one is written over it.
static void show_first_line() {
    char first[sizeof BANNER_FIRST_LINE];
    std::memcpy(first, BANNER_FIRST_LINE, sizeof first);
    char* digits = std::strrchr(first, '(') + 1;
    int number = BUILD_NUMBER;
    for (int i = BANNER_DIGITS - 1; i >= 0; i--, number /= 10) digits[i] = char('0' + number % 10);
    emit(first);
    emit("\n");
}

static void show_banner() {
    show_first_line();
    emit(BANNER_NOTICE);
    emit("\n\n");
}

static void banner_first() {
    if (diag_state.banner_shown || opt_state.quiet) return;
    diag_state.banner_shown = true;
    show_banner();
}

void con_write(const char* text) {
    banner_first();
    emit(text);
}

void con_end_line() {
    banner_first();
    emit("\n");
}

void con_write_line(const char* text) {
    con_write(text);
    con_end_line();
}

void con_put(const char* text) {
    banner_first();
    if (diag_state.line_open) {
        emit("\n");
        diag_state.line_open = false;
    }
    emit(text);
}

void con_put_line(const char* text) {
    con_put(text);
    con_end_line();
}

void con_dot() {
    con_write(".");
    diag_state.line_open = true;
}

void con_file_header(int file) {
    con_put("File: ");
    con_write(file_source_name(file));
    diag_state.line_open = true;
    diag_state.last_header_file = file;
}

void con_name_header(const char* name) {
    con_put("File: ");
    con_write(name);
    diag_state.line_open = true;
    diag_state.last_header_file = 0;
}

void con_mark_line_open() { diag_state.line_open = true; }

void con_write_version() {
    diag_state.banner_shown = true;
    show_first_line();
}

void con_close_open_line() {
    if (!diag_state.line_open) return;
    con_end_line();
    diag_state.line_open = false;
}

bool con_read_answer(char* answer, int limit) {
    plat_console_flush();
    if (!plat_console_read_line(answer, limit + 1)) return false;
    size_t n = strlen(answer);
    while (n > 0 && (answer[n - 1] == '\n' || answer[n - 1] == '\r')) answer[--n] = 0;
    return true;
}
