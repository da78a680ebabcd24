// The option flags of one run: what the command line (or the console menu) asked for.
// Only the driver's command-line parser and menu write them; every module may read them.
#pragma once

struct OptState {
    bool burn_in;           // -b, -s, menu B: an interface source to install
    bool separate_files;    // -s: the interface goes to separate files
    bool no_prompt;         // -!, or standard output is not a terminal
    bool map_file;          // -m: write a map file
    bool show_syntax;       // -? or /?, menu ?
    bool debug_info;        // -v: macro debugger information
    bool quiet;             // -q: no banner (child compilations)
    bool force_internal;    // -i: every source is internal
    bool c_source;          // -a: write the built-in macro C source and header
    bool config_in_macro;   // -c: a config section keeps a macro compilation
    bool alt_install_mark;  // -~: alternative kind byte of the installed record
    bool help;              // --help: the syntax text, exit code 0
    bool version;           // --version: the banner's first line, exit code 0
    bool deps;              // --deps, --deps=FILE: a make-style dependency file
};
extern OptState opt_state;

void opt_init();   // every option off
