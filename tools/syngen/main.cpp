// syngen: writes the editor support files for Ardel sources, generated from the compiler's
// tables: editors/vim/syntax/ardel.vim and editors/vscode/syntaxes/ardel.tmLanguage.json
// under the given checkout (default: the current directory). Usage: syngen [checkout]
#include <cstdio>
#include <string>

#include "grammar.h"

static bool write_file(const std::string& path, const std::string& text) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "syngen: writing %s failed\n", path.c_str());
    return ok;
}

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: syngen [checkout]\n");
        return 2;
    }
    std::string root = argc == 2 ? argv[1] : ".";
    bool ok = write_file(root + "/editors/vim/syntax/ardel.vim", syngen::render_vim());
    ok = write_file(root + "/editors/vscode/syntaxes/ardel.tmLanguage.json", syngen::render_textmate()) && ok;
    return ok ? 0 : 1;
}
