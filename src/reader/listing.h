// The listing of a loaded file, as text or as one JSON document: the header, blocks, raw
// text, publics, key tables, the code image by the code finder (labels, names on calls,
// menus, globals and locals, source lines beside the code), the records it found, the
// decoded debugger information and the settings of a configuration area. ardump prints it.
#pragma once

#include <string>
#include <vector>

#include "reader/codemap.h"
#include "reader/reader.h"

struct ListingOptions {
    bool all_settings;        // every setting of a configuration area, not only the changed ones
    bool json;                // one JSON document instead of the text listing
    bool source;              // the source lines beside the code (needs debugger information)
    std::string source_dir;   // where the source files are looked for; empty: the current directory
    const ReaderMap* map;     // a map file of the same compilation, or nullptr
};

struct Listing {
    std::string text;                 // the listing
    std::vector<std::string> notes;   // what could not be shown (a source file not found)
};

// Lists a loaded file, or what was read of one that reader_load refused.
void listing_write(const ReaderFile& file, const ListingOptions& options, Listing* out);
