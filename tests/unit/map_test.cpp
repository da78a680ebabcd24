// The map file's texts: the layout of a line for names of every length, the public star,
// the summary's lines and totals (16-bit kind totals, a grand total that does not wrap, the
// CmdMap line only for internal sources).
#include <gtest/gtest.h>

#include <string>

#include "output/map.h"
#include "symbols/sym.h"

namespace {

std::string blanks(size_t n) { return std::string(n, ' '); }

struct LineCase {
    size_t name_length;  // a name of this many letters a, b, c, ... (cycling)
    std::string shown;   // how the name column shows it ("" = the name itself)
    size_t pad;          // blanks after it
};

std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; i++) s += char('a' + i % 26);
    return s;
}

// Names up to 32 characters are padded to 32; up to 65 are written whole; longer ones as
// "..." and their last 62 characters.
TEST(MapLine, NameColumn) {
    const LineCase cases[] = {
        {3, "", 29},
        {31, "", 1},
        {32, "", 0},
        {40, "", 0},
        {65, "", 0},
        {66, "..." + letters(66).substr(4), 0},
        {70, "..." + letters(70).substr(8), 0},
    };
    for (const LineCase& c : cases) {
        std::string name = letters(c.name_length);
        std::string shown = c.shown.empty() ? name : c.shown;
        EXPECT_EQ(map_line_text(0, 12, name.c_str(), KIND_PROC, false),
                  "Proc:     " + shown + blanks(c.pad) + blanks(6) + "12" + blanks(7) + "0\r\n")
            << c.name_length;
    }
}

TEST(MapLine, LabelsStarAndColumns) {
    EXPECT_EQ(map_line_text(0, 12, "Foo", KIND_PROC, false),
              "Proc:     Foo" + blanks(29) + "      12       0\r\n");
    EXPECT_EQ(map_line_text(44, 1234, "Show", KIND_PROC, true),
              "Proc:    *Show" + blanks(28) + "    1234      44\r\n");
    EXPECT_EQ(map_line_text(0, 19, "Map", KIND_CMDMAP, false),
              "CmdMap:   Map" + blanks(29) + "      19       0\r\n");
    EXPECT_EQ(map_line_text(0, 7, "", KIND_BINARY, false),
              "Binary:   " + blanks(32) + "       7       0\r\n");
    EXPECT_EQ(map_line_text(0, 3, "V", KIND_VARIABLE, false),
              "Variable: V" + blanks(31) + "       3       0\r\n");
}

std::string summary_line(const char* label, int total) {
    std::string digits = std::to_string(total);
    return label + blanks(34) + blanks(8 - digits.size()) + digits + "\r\n";
}

std::string summary(bool internal, int proc, int publics, int keydef, int cmdmap, int menu,
                    int variable, int total) {
    std::string s = "\r\n" + blanks(25) + "*** Summary ***\r\n\r\n";
    s += summary_line("Proc:    ", proc) + summary_line("Binary:  ", 0) +
         summary_line("Publics: ", publics) + summary_line("KeyDef:  ", keydef);
    if (internal) s += summary_line("CmdMap:  ", cmdmap);
    s += summary_line("Menu:    ", menu) + summary_line("Help:    ", 0) +
         summary_line("Data:    ", 0) + summary_line("Variable:", variable);
    std::string digits = std::to_string(total);
    return s + "\r\nTotal" + blanks(38) + blanks(8 - digits.size()) + digits + "\r\n";
}

// Labels and unknown kinds have no summary line; a command map's only in an internal
// source; kind totals wrap at 65536, the grand total does not.
TEST(MapSummary, LinesAndTotals) {
    map_init();
    map_add(KIND_PROC, 40000);
    map_set_total(KIND_PUBLICS, 26);
    map_add(KIND_KEYDEF, 10);
    map_add(KIND_CMDMAP, 19);
    map_add(KIND_LABEL, 5);
    map_add(KIND_UNKNOWN, 5);
    map_add(KIND_MENU, 60000);
    map_add(KIND_MENU, 6000);      // 66000 wraps to 464
    map_add(KIND_VARIABLE, 30000);
    EXPECT_EQ(map_summary_text(false), summary(false, 40000, 26, 10, 0, 464, 30000, 70500));
    EXPECT_EQ(map_summary_text(true), summary(true, 40000, 26, 10, 19, 464, 30000, 70519));
    map_init();
    EXPECT_EQ(map_summary_text(false), summary(false, 0, 0, 0, 0, 0, 0, 0));
}

}  // namespace
