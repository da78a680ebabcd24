// ardump: lists what a compiled macro file holds — header, block table, raw text lines,
// publics, key tables, the code image with names and source lines, the menus and command
// maps it runs, and the debugger information — as text or as one JSON document. Also reads
// configuration areas, interface images and debugger blocks by their signature. A thin
// main over the reader library (src/reader).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reader/listing.h"
#include "reader/reader.h"

// Reads the arguments, loads the input file and an optional map file into memory, has the reader
// library build the listing, and prints it. The map is loaded first because listing_write reaches
// it through options.map. The listing goes to standard output, while notes and errors go to
// standard error after it. Malformed content in either file does not stop the run: what could be
// loaded is still listed, and the exit status reports the fault.
static const char usage[] =
    "usage: ardump [options] FILE\n"
    "Lists a compiled macro file (.mac): its header, blocks, raw text, publics, key tables,\n"
    "the code image and the macro debugger information; also a configuration area, an\n"
    "interface image or a debugger block, told apart by their signature.\n"
    "\n"
    "options:\n"
    "  --map MAPFILE     name the bodies from the map file of the same compilation (-m)\n"
    "  --source          show each line of source text before the code it compiled to\n"
    "                    (needs the debugger information of -v)\n"
    "  --source-dir DIR  look for the source files in DIR (implies --source); the default\n"
    "                    is the current directory; names are found case-insensitively\n"
    "  --json            write the whole listing as one JSON document\n"
    "  --all-settings    list every setting of a configuration area, not only the changed ones\n"
    "  -h, --help        show this text\n"
    "\n"
    "code: the debugger information (or the map file) gives every procedure's range; from\n"
    "  there, and from Main, WhenLoaded, WhenPurged, MainMenu, the publics and the key\n"
    "  tables, every path of the code is followed: jumps, calls, menus and the code offsets\n"
    "  built-in commands take (Hook, menus, command maps). Bytes no path reaches are data.\n"
    "  Calls, menus, globals and locals carry their names where the file tells them.\n"
    "\n"
    "exit status: 0 listed, 1 the file (or the map file) is not well formed, 2 usage or\n"
    "  read error. A source file that is not found is a note, not an error.\n";

static int usage_error(const char* what) {
    std::fprintf(stderr, "ardump: %s\n%s", what, usage);
    return 2;
}

int main(int argc, char** argv) {
    // The values are positional, so they must stay in the order of the fields of ListingOptions.
    ListingOptions options = {false, false, false, "", nullptr};
    const char* path = nullptr;
    const char* map_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--all-settings") == 0) {
            options.all_settings = true;
        } else if (std::strcmp(a, "--json") == 0) {
            options.json = true;
        } else if (std::strcmp(a, "--source") == 0) {
            options.source = true;
        } else if (std::strcmp(a, "--source-dir") == 0 || std::strcmp(a, "--map") == 0) {
            // Checked before ++i, so a value option standing last is refused instead of reading
            // past the arguments.
            if (i + 1 >= argc) return usage_error((std::string(a) + " needs a value").c_str());
            // Only --map and --source-dir reach this branch, so the third character ('m' or 's')
            // tells them apart. Another option added here would need a fuller test.
            if (a[2] == 'm') {
                map_path = argv[++i];
            } else {
                options.source_dir = argv[++i];
                options.source = true;
            }
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(usage, stdout);
            // Arguments after the help option are not looked at, but a bad one before it has
            // already ended the run with 2.
            return 0;
        } else if (path == nullptr && a[0] != '-') {
            path = a;
        } else {
            return usage_error(a[0] == '-' ? (std::string("unknown option ") + a).c_str()
                                           : "more than one file named");
        }
    }
    if (path == nullptr) return usage_error("no file named");

    std::vector<uint8_t> bytes;
    int error_number;
    if (!reader_read_file(path, &bytes, &error_number)) {
        std::fprintf(stderr, "ardump: %s: cannot read the file: %s\n", path, std::strerror(error_number));
        return 2;
    }
    ReaderMap map;
    // Stays true when no map was asked for, so the exit status then depends on the input file
    // alone.
    bool map_ok = true;
    if (map_path) {
        std::vector<uint8_t> text;
        if (!reader_read_file(map_path, &text, &error_number)) {
            std::fprintf(stderr, "ardump: %s: cannot read the map file: %s\n", map_path, std::strerror(error_number));
            return 2;
        }
        map_ok = reader_load_map(reinterpret_cast<const char*>(text.data()), text.size(), &map);
        // A map that does not parse is left out, and the listing is made without it. The map
        // object is only pointed to, so it must outlive listing_write.
        if (map_ok) options.map = &map;
    }
    ReaderFile file;
    // A failure is remembered rather than acted on, so the part read before the fault still gets
    // listed.
    bool ok = reader_load(bytes.data(), bytes.size(), &file);
    Listing listing;
    listing_write(file, options, &listing);
    std::fwrite(listing.text.data(), 1, listing.text.size(), stdout);
    // Flushed before anything goes to standard error, so the messages follow the listing when both
    // streams share one terminal.
    std::fflush(stdout);
    for (const std::string& note : listing.notes) std::fprintf(stderr, "ardump: note: %s\n", note.c_str());
    if (!map_ok) std::fprintf(stderr, "ardump: %s: %s\n", map_path, map.error.c_str());
    if (!ok) std::fprintf(stderr, "ardump: %s: %s\n", path, file.error.c_str());
    return ok && map_ok ? 0 : 1;
}
