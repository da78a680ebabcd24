// simdoc: writes the list of simulated commands into docs/ardrun.md (between its marker
// lines), from the simulated editor's own list. Usage: simdoc PAGE; simdoc alone prints
// the list.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "simdoc.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: simdoc [docs/ardrun.md]\n");
        return 2;
    }
    if (argc == 1) {
        std::fputs(simdoc::render_list().c_str(), stdout);
        return 0;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    std::string out;
    if (!in || !simdoc::replace_list(page.str(), &out)) {
        std::fprintf(stderr, "simdoc: %s: cannot read it, or it lacks the marker lines\n", argv[1]);
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::fprintf(stderr, "simdoc: %s: write failed\n", argv[1]);
        return 1;
    }
    return 0;
}
