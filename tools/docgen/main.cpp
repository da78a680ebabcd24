// docgen: writes the reference pages of docs/ from the compiler's tables.
#include <cstdio>

#include "docgen.h"

int main(int argc, char** argv) { return docgen_run(argc, argv, stdout, stderr); }
