// The editor-constant table: its order (each group's first and last entry at its index),
// its values, and the lookup rules a _NAME_ word goes through.
#include <gtest/gtest.h>

#include <string>

#include "front/constant.h"

namespace {

// Pins the constants by position as well as by name. The first test reads constant_table directly
// at fixed indexes; the others go through constant_lookup, which reduces a source word to a table
// name and reports a hit separately from the value. That split matters because 0 is a real value:
// _OFF_ gives true and 0, an unknown word false and 0. No test writes to the table, so they can
// run in any order.
struct Entry {
    int index;
    const char* name;
    int32_t value;
};

// An entry inserted or removed inside a group shifts all that follow, so the bounds further down
// stop matching even when the names and values are still right. With a count of 410 the last valid
// index is 409, the last bound listed. Table names are in lower case without underscores:
// _25LINES_ is held as 25lines.
TEST(Constant, GroupsSitAtTheirIndexes) {
    EXPECT_EQ(constant_count, 410);
    const Entry bounds[] = {
        {0, "quiet", 1},
        {8, "dontload", 4},
        {9, "off", 0},
        {10, "on", 1},
        {11, "ok", 1},
        {13, "yesnocancel", 4},
        {14, "edithistory", 128},
        {28, "helpsearchhistory", 184},
        {29, "statuslinerefresh", 1},
        {35, "refreshthisonly", 64},
        {36, "inclusive", 1},
        {41, "beyondeol", -2},
        {42, "normal", 128},
        {49, "link", 1024},
        {50, "hard", 0},
        {53, "variable", 3},
        {54, "allmessages", 2},
        {55, "warningsonly", 1},
        {56, "dontprompt", 1},
        {74, "usecomspec", 131072},
        {75, "none", 0},
        {79, "down", 4},
        {80, "drive", 512},
        {84, "default", 0},
        {85, "mouseholdtime", 4},
        {87, "mouserelease", 1},
        {88, "enablesearch", 1},
        {96, "typeables", 268435456},
        {97, "25lines", 1},
        {117, "minimized", 20},
        {118, "mousemarking", 1},
        {134, "mousehwindow", 17},
        {135, "onchangingfiles", 1},
        {190, "onchangingwindows", 56},
        {191, "breakmacro", 1},
        {194, "breakloadfile", 4},
        {195, "descending", 1},
        {205, "stateeditmainloop", 1},
        {206, "insertdepressed", 0},
        {214, "capslockdepressed", 128},
        {215, "keyshift", 1},
        {222, "keyaltgr", 8},
        {223, "flcarry", 1},
        {231, "floverflow", 2048},
        {232, "displaytext", 0},
        {237, "displayfinds", 5},
        {238, "readonlylocking", 1},
        {247, "editfile", 2048},
        {248, "adddirs", 1},
        {255, "searchsubdirs", 2},
        {256, "startupfilemgr", 1},
        {263, "startupalsorestorestate", 64},
        {264, "openreadonly", 0},
        {272, "opennoinherit", 128},
        {273, "seekbegin", 0},
        {275, "seekend", 2},
        {276, "auto", 2},
        {281, "searchhelp", 4},
        {282, "sizeofvideo", 32},
        {288, "maxpath", 255},
        {289, "ardc32", 1},
        {290, "driveunknown", 0},
        {298, "queryremoveabledrives", 2},
        {299, "mfseparator", 2048},
        {314, "mfdivide", 524288},
        {315, "loadfromdisk", 4},
        {320, "linux", 3},
        {321, "conresizefastest", 0},
        {328, "connoalternate", 1024},
        {329, "emptybuffer", 1},
        {331, "forcename", 4},
        {332, "equateenhancedkbd", 1},
        {354, "wait32", 32768},
        {355, "cantcreate", 1},
        {359, "filenotlocked", 4},
        {360, "use3d", 1},
        {380, "background", 2},
        {381, "black", 0},
        {396, "white", 15},
        {397, "statetwokey", 4},
        {404, "statebusy", 512},
        {405, "driveribmpcoem", 1},
        {409, "usehomepath", 32768},    };
    for (const Entry& e : bounds) {
        const ConstantEntry& c = constant_table[e.index];
        EXPECT_STREQ(c.name, e.name) << "entry " << e.index;
        EXPECT_EQ(c.value, e.value) << e.name;
        // The length is stored beside the name, so changing a name means changing both; quiet must
        // carry 5.
        EXPECT_EQ(c.length, std::string(e.name).size()) << e.name;
    }
}

struct LookupCase {
    const char* word;
    bool found;
    int32_t value;
};

// Case and underscores do not count, wherever they stand: _NON_INCLUSIVE_ and _NONINCLUSIVE_
// reduce to the same name and give 2. What remains must match a whole name, and a word of
// underscores alone leaves nothing to match, so it must miss.
TEST(Constant, LookupOfWords) {
    const LookupCase cases[] = {
        {"_QUIET_", true, 1},
        {"_quiet_", true, 1},
        {"_Q_U_I_E_T_", true, 1},   // inner underscores are dropped too
        {"_NON_INCLUSIVE_", true, 2},
        {"_NONINCLUSIVE_", true, 2},
        {"_ATEOL_", true, -1},
        {"_BEYONDEOL_", true, -2},
        {"_OFF_", true, 0},
        {"_LINE_", true, 4},
        {"_LINES_", false, 0},      // lengths differ: no prefix match
        {"_LIN_", false, 0},
        {"_25LINES_", true, 1},
        {"_30X94_", true, 11},
        {"_FROMCMDLINE_", true, 2},
        {"_OVERWRITE_", true, 2},
        {"_StartNoActivate_", true, 262144},
        {"_MFCLOSEALLBEFORE_", true, 327680},
        {"_EXCLUSIVE_", true, 536870912},
        {"_SIZEOFFINDINFO_", true, 3899},
        {"_ARDC32_", true, 1},
        {"_FIXCAPSLOCK2_", true, 512},
        {"_USEHOMEPATH_", true, 32768},
        {"_", false, 0},
        {"__", false, 0},
        {"_NO_SUCH_", false, 0},
    };
    for (const LookupCase& c : cases) {
        // The preset is none of the expected values, so a lookup that returned without writing
        // would show here: a miss must replace 12345 with 0.
        int32_t value = 12345;
        EXPECT_EQ(constant_lookup(c.word, &value), c.found) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
    }
}

TEST(Constant, EveryEntryIsFoundByItsOwnName) {
    // Looked up in upper case with underscores around and inside: the first entry of that
    // name gives the value.
    for (int i = 0; i < constant_count; i++) {
        const ConstantEntry& e = constant_table[i];
        std::string word = "_";
        for (int k = 0; e.name[k]; k++) {
            // Lower-case letters move up by 32, their distance in ASCII, and digits pass
            // unchanged. With the underscore put in after the first character, quiet becomes
            // _Q_UIET_ and 25lines becomes _2_5LINES_.
            word += char(e.name[k] >= 'a' && e.name[k] <= 'z' ? e.name[k] - 32 : e.name[k]);
            if (k == 0) word += '_';
        }
        word += "_";
        // The search needs no bound because entry i matches its own name, so it stops at i at the
        // latest. It stops earlier when a name occurs more than once, and the later entry is then
        // compared with the first one's value.
        int first = 0;
        while (std::string(constant_table[first].name) != e.name) first++;
        int32_t value;
        // A failed lookup ends the test here, before the comparison below relies on value, which
        // has no initial value.
        ASSERT_TRUE(constant_lookup(word, &value)) << word;
        EXPECT_EQ(value, constant_table[first].value) << word;
    }
}

TEST(Constant, AWordLongerThanAnIdentifierIsCutNotOverrun) {
    int32_t value = 7;
    // The word is 202 characters long with its underscores. It must end as an ordinary miss, with
    // the 7 replaced by 0.
    std::string word = "_" + std::string(200, 'q') + "_";
    EXPECT_FALSE(constant_lookup(word, &value));
    EXPECT_EQ(value, 0);
}

}  // namespace
