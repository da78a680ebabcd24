// Runs compiler code in the test process: the platform's exit hook jumps back to the test
// instead of ending the process, and console output is collected in a string. Every
// RUN_TRAPPED block re-initialises the records a run uses.
#pragma once
#include <csetjmp>
#include <string>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/opt.h"
#include "driver/drv.h"
#include "front/lex.h"
#include "platform/plat.h"

inline jmp_buf trap_jump;
inline int trap_exit_code = -1;   // the code the run ended with, -1 while it has not ended
inline std::string trap_output;   // everything the run printed

inline void trap_exit(int code) {
    trap_exit_code = code;
    longjmp(trap_jump, 1);
}
inline void trap_write(const char* text, size_t size) { trap_output.append(text, size); }

// Fresh records and hooks for one run; -q keeps the banner out of the collected output.
inline void trap_reset(bool quiet = true) {
    plat_init("ardc_unit");
    drv_connect_hooks();
    plat_state.exit_hook = trap_exit;
    plat_state.write_hook = trap_write;
    trap_output.clear();
    trap_exit_code = -1;
    diag_init();
    file_init();
    opt_init();
    drv_init();
    lex_init();
    opt_state.quiet = quiet;
}

// Runs the statements; a run that ends leaves trap_exit_code set. The setjmp sits in a
// function of its own, so no variable of the test is live across the jump.
template <typename Body>
[[gnu::noinline]] void run_trapped(Body&& body) {
    if (setjmp(trap_jump) == 0) body();
}
#define RUN_TRAPPED(...) run_trapped([&] { __VA_ARGS__; })
