// The docgen command line: which pages to render and where they go (standard output, a
// folder, or a comparison with the committed pages). main() is a thin wrapper; the unit
// tests run the tool itself.
#pragma once

#include <cstdio>

// Runs docgen with its arguments (argv[0] is the program's name); output goes to out, messages
// to err. Returns the exit code: 0 done, 1 a page differs (--check) or cannot be written, 2 a
// usage error.
int docgen_run(int argc, char** argv, std::FILE* out, std::FILE* err);
