// The dependency file of --deps: a make rule whose targets are every file the run wrote and
// whose prerequisites are every file it read, with an empty rule for each prerequisite but
// the main source (as `gcc -MP` writes them), so that make and ninja rebuild when an include
// changes and do not stop when one is deleted.
#pragma once

// Writes the rule into the file `path` (through a work file, like every output). The
// targets are file_state.written, main_output first when given; the prerequisites are
// file_state.read less any file that is also a target (the editor's executable that an
// installation rewrote is its target, not its own prerequisite).
void deps_write(const char* path, const char* main_output);
