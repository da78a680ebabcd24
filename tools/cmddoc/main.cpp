// cmddoc: writes the reference page of the built-in commands, generated from the command
// table. Usage: cmddoc [output file]; without a file the page goes to standard output.
#include <cstdio>

#include "reference.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: cmddoc [output file]\n");
        return 2;
    }
    std::string page = cmddoc::render();
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "wb") : stdout;
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    bool ok = std::fwrite(page.data(), 1, page.size(), out) == page.size();
    if (argc == 2) ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "cmddoc: write failed\n");
        return 1;
    }
    return 0;
}
