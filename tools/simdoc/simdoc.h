// The generated part of docs/ardrun.md: one line for each command the simulated editor
// has, from its own list (vm/sim.h) and the numbers of the command table. simdoc writes it
// into the page between its two marker lines; a unit test checks that the page holds it.
#pragma once

#include <cstdio>
#include <string>

#include "vm/sim.h"

namespace simdoc {

inline constexpr const char* BEGIN_MARK =
    "<!-- The list of simulated commands: written by build/simdoc docs/ardrun.md -->";
inline constexpr const char* END_MARK = "<!-- End of the list of simulated commands -->";

// The list, one line per command: "- `Name` (number): what the stand-in does".
inline std::string render_list() {
    std::string out;
    for (int i = 0; i < sim_command_count(); ++i) {
        const SimCommandInfo& c = sim_command_info(i);
        char head[96];
        std::snprintf(head, sizeof head, "- `%s` (%d): ", c.name, c.number);
        out += head;
        out += c.summary;
        out += "\n";
    }
    return out;
}

// The page with the text between the marker lines replaced by the list; false when the
// page lacks the markers.
inline bool replace_list(const std::string& page, std::string* out) {
    size_t begin = page.find(BEGIN_MARK);
    if (begin == std::string::npos) return false;
    size_t body = page.find('\n', begin);
    size_t end = page.find(END_MARK, begin);
    if (body == std::string::npos || end == std::string::npos || end < body) return false;
    *out = page.substr(0, body + 1) + render_list() + page.substr(end);
    return true;
}

}  // namespace simdoc
