// ardump: lists what a compiled macro file holds — header, block table, raw text lines,
// publics, key tables and a disassembly of the code image — for macro authors and tests.
// Also reads configuration areas, interface images and debugger blocks by their signature.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dump.h"

// Loads one file wholly into memory, has dump_file turn its bytes into text, and prints that text.
// The listing goes to standard output and errors to standard error, so the listing can be
// redirected alone. main returns the exit statuses promised in the usage text, so the two must
// change together.
static const char usage[] =
    "usage: ardump [--all-settings] FILE\n"
    "  lists the header, blocks, raw text, publics, key tables and code of a compiled\n"
    "  macro file (or a configuration area, interface image or debugger block);\n"
    "  --all-settings lists every setting of a configuration area, not only the changed ones.\n"
    "code: what the instruction stream reaches from Main, WhenLoaded, WhenPurged, the publics\n"
    "  and the key-table bodies, through jumps and calls; every other byte is listed as data.\n"
    "exit status: 0 listed, 1 the file is not well formed, 2 usage or read error\n";

static bool read_whole_file(const char* path, std::vector<uint8_t>* bytes) {
    // Binary mode matters on Windows, where text mode would alter line ends and shift every later
    // offset.
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    // fread returns 0 both at end of file and on error; only ferror separates them, and it must
    // run before fclose. An empty file succeeds with no bytes.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

int main(int argc, char** argv) {
    DumpOptions options = {false};
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all-settings") == 0) {
            options.all_settings = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            // A second path or an unknown option ends up here, so a file named "-x" must be given
            // as "./-x".
            return 0;
        } else if (path == nullptr && argv[i][0] != '-') {
            path = argv[i];
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (path == nullptr) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, &bytes)) {
        std::fprintf(stderr, "ardump: %s: cannot read the file: %s\n", path, std::strerror(errno));
        return 2;
    }
    std::string listing, error;
    bool ok = dump_file(bytes.data(), bytes.size(), options, &listing, &error);
    // Printed even on failure, to show what was read before the fault. Flushing keeps the error
    // message after the listing when both streams share one destination.
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "ardump: %s: %s\n", path, error.c_str());
        return 1;
    }
    return 0;
}
