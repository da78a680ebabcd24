// The configuration area image: the initial interface header and settings, the field
// stores, and the configuration-variable table the sections look names up in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sections/cfgarea.h"
#include "tables/settings.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies n bytes starting at absolute offset `at`, so a test can compare a whole run of the image
// at once. Nothing checks the range, so `at + n` has to stay inside the area.
Bytes area(int at, int n) { return Bytes(cfgarea_state.area + at, cfgarea_state.area + at + n); }

// Reads two bytes low byte first and without a sign, giving 0 to 65535. A negative setting
// therefore looks different here than through cfgarea_int_setting: -2 reads as 0xFFFE.
int word(int at) { return cfgarea_state.area[at] | (cfgarea_state.area[at + 1] << 8); }

// Takes the first entry whose name matches without regard to case, or null when there is none.
// Callers that care about the exact spelling must compare the name themselves.
const ConfigVar* find_var(const char* name) {
    for (const ConfigVar& v : config_var_table)
        if (strcasecmp(v.name, name) == 0) return &v;
    return nullptr;
}

struct CfgArea : ::testing::Test {
    // The image is global state that the tests write to, so it is rebuilt before each one;
    // otherwise a stored field would leak into the tests of initial values.
    void SetUp() override { cfgarea_init(); }
};

TEST_F(CfgArea, InitialInterfaceHeader) {
    // Byte 9, 0x05 here, is the one cfgarea_set_kind overwrites; StoresFieldsAndSettings sees it
    // become 1.
    EXPECT_EQ(area(0, 10), Bytes({0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z', 0x7B, 0x30, 0x05}));
    EXPECT_EQ(area(10, 16), Bytes(16, 0xFF));    // four entry points, none
    // Four entries of 6 bytes each, so entry 2 starts at 26 + 2 * 6 = 38, where the block store is
    // checked below.
    EXPECT_EQ(area(26, 24), Bytes(24, 0x00));    // block table and its fourth entry
    EXPECT_EQ(area(50, 8), Bytes(8, 0xFF));      // no KeyAssignments, no PromptKeys
    EXPECT_EQ(area(58, 271), Bytes(271, 0x00));  // installation fields and the source name
    EXPECT_EQ(area(329, 2), Bytes(2, 0x00));
    EXPECT_FALSE(cfgarea_state.config_compiled);
}

// One string field: a capacity word, a length word, then capacity + 1 bytes of text. A field thus
// takes capacity + 5 bytes; the one at 331 with capacity 65 ends where the next begins, at 401.
struct StringCase {
    int offset;
    int capacity;
    std::string text;  // the initial text; the rest of the field is zero
};

TEST_F(CfgArea, InitialStringSettings) {
    // The explicit lengths 6 and 16 are needed because the literals contain zero bytes, at which
    // the plain constructor would stop. With the padding both values are 32 bytes long and fill
    // their capacity, so the zeros count towards the stored length.
    std::string var_tabs = std::string("\x10\x01\x01\x01\x00\x01", 6) + std::string(26, '\0');
    std::string word_set = std::string("\x00\x00\x00\x00\x00\x00\xFF\x03\xFE\xFF\xFF\x87\xFE\xFF\xFF\x07", 16) +
                           std::string(16, '\0');
    const StringCase cases[] = {
        {331, 65, "vkehelp"},     {401, 255, ""},     {2651, 6, "I"},
        {3003, 128, "ui s si c cpp h java pas inc bat prg txt doc html asm"},
        {3136, 32, var_tabs},     {3173, 32, word_set}, {3228, 32, ".bak"},
        {3525, 7, "f"},           {3574, 32, "Courier New"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(word(c.offset), c.capacity);
        EXPECT_EQ(word(c.offset + 2), static_cast<int>(c.text.size()));
        Bytes field = area(c.offset + 4, c.capacity + 1);
        Bytes expected(c.text.begin(), c.text.end());
        // Padding to capacity + 1 makes the comparison cover the unused tail and the closing NUL,
        // not just the text.
        expected.resize(c.capacity + 1, 0);
        EXPECT_EQ(field, expected);
    }
    // The last string field ends right before integer setting 0.
    EXPECT_EQ(3574 + 4 + 33, INT_SETTINGS_START);
}

TEST_F(CfgArea, InitialIntegerSettings) {
    struct { int number; int value; } cases[] = {
        {0, 7},     {1, 240},    {19, 23},    {24, 0},   {27, 113},  {60, 73},   {66, 1},
        {73, 0},    {74, 0},     {117, 4},    {120, 1000}, {123, 20000}, {138, 72},
        {158, 8},   {159, 74},   {187, 1},    {192, 44},
    };
    for (auto c : cases) {
        // Each value is read twice, through the accessor and straight from the image, so an
        // accessor that agreed only with its own wrong offset would fail. Setting n lies at 3611 +
        // 2 * n; for 192 that is 3995.
        EXPECT_EQ(cfgarea_int_setting(c.number), c.value) << "setting " << c.number;
        EXPECT_EQ(word(3611 + 2 * c.number), c.value) << "setting " << c.number;
    }
    EXPECT_EQ(word(3995), 44);  // the last word of the area
}

TEST_F(CfgArea, StoresFieldsAndSettings) {
    // An entry point is a 4-byte little-endian number and -1 means none, so 0x1234 becomes 34 12
    // 00 00 and -1 becomes four 0xFF bytes.
    const int32_t entries[ENTRY_POINT_COUNT] = {4, -1, 0x1234, -1};
    cfgarea_store_entry_points(entries);
    EXPECT_EQ(area(10, 16), Bytes({4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0, 0,
                                   0xFF, 0xFF, 0xFF, 0xFF}));
    cfgarea_store_block(2, 8, 26);
    EXPECT_EQ(area(38, 6), Bytes({8, 0, 26, 0, 0, 0}));
    cfgarea_store_text_offsets(0x40, -1);
    EXPECT_EQ(area(50, 8), Bytes({0x40, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    cfgarea_set_kind(KIND_CONFIG_FILE);
    EXPECT_EQ(cfgarea_state.area[9], 1);

    // StartupVideoMode 25 * 65536 + 80: the high half goes to 73, the low half to 74.
    int32_t mode = 25 * 65536 + 80;
    // The second call passes the whole number and relies on the store keeping only the low 16
    // bits, 80 here. Settings 73 and 74 sit at 3757 and 3759.
    cfgarea_store_int_setting(73, mode >> 16);
    cfgarea_store_int_setting(74, mode);
    EXPECT_EQ(word(3757), 25);
    EXPECT_EQ(word(3759), 80);
    // The accessor extends the sign when it reads the word back, while the raw word is 0xFFFE.
    cfgarea_store_int_setting(158, -2);
    EXPECT_EQ(cfgarea_int_setting(158), -2);
    EXPECT_EQ(word(3927), 0xFFFE);
}

TEST_F(CfgArea, StringStoreCutsAtTheCapacityAndEndsWithNul) {
    const char* long_text = "abcdefghij";
    // Setting 11 is the field at 2651 with capacity 6. The return value is the number of
    // characters kept, 6 of 10, and the length word must agree with it.
    EXPECT_EQ(cfgarea_store_string_setting(11, reinterpret_cast<const uint8_t*>(long_text), 10), 6);
    EXPECT_EQ(word(2651 + 2), 6);
    EXPECT_EQ(area(2651 + 4, 7), Bytes({'a', 'b', 'c', 'd', 'e', 'f', 0}));
    // The field ends at 2651 + 4 + 7 = 2662, so this word is the next field's capacity and would
    // change if the text or its NUL ran over.
    EXPECT_EQ(word(2662), 6);  // the next setting is untouched
    EXPECT_EQ(cfgarea_store_string_setting(14, reinterpret_cast<const uint8_t*>("c:\\keys\\"), 8), 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cfgarea_string_text(14))), "c:\\keys\\");
    EXPECT_EQ(cfgarea_string_length(14), 8);
    EXPECT_EQ(cfgarea_string_capacity(14), 65);
}

TEST_F(CfgArea, SourceNameFitsItsField) {
    // Far longer than the field, so the store must cut it to 254 characters and still end it with
    // a NUL; the byte after the header shows that nothing spilled.
    std::string name(400, 'n');
    cfgarea_store_source_name(name.c_str());
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(cfgarea_state.area + IFH_SOURCE_NAME)), 254u);
    EXPECT_EQ(cfgarea_state.area[INTERFACE_HEADER_SIZE], 0);  // bytes 329, 330 untouched
    cfgarea_store_source_name("~/ui/my.ui");
    EXPECT_STREQ(reinterpret_cast<const char*>(cfgarea_state.area + IFH_SOURCE_NAME), "~/ui/my.ui");
}

// ---- The configuration-variable table ----

TEST(ConfigVars, TellingEntries) {
    // For a stored setting the location is its offset in the area: TabWidth at 3927 is integer
    // setting 158. Numbered variables differ: StartupVideoMode carries 962, although its halves
    // are stored at 3757 and 3759.
    struct Case {
        const char* name;
        uint16_t access;
        int32_t type;
        int32_t location;
        int32_t low, high;
    } cases[] = {
        {"TabWidth", 0, CFG_INTEGER, 3927, 1, 255},
        {"HelpTextAttr", 0, CFG_INTEGER, 3649, CFG_MIN_ANY, CFG_MAX_ANY},
        {"HelpTopicAttr", 0, CFG_INTEGER, 3649, CFG_MIN_ANY, CFG_MAX_ANY},
        {"Insert", 0, CFG_BOOLEAN, 3915, 0, 1},
        {"MouseBlockType", 0, CFG_INTEGER, 3901, 0, 3},
        {"HelpFile", CFG_NOT_IN_CONFIG, CFG_STRING, 331, CFG_MIN_ANY, CFG_MAX_ANY},
        {"WordSet", 0, CFG_STRING, 3173, CFG_MIN_ANY, CFG_MAX_ANY},
        {"CodePage", CFG_NOT_IN_CONFIG | CFG_NO_SET, CFG_INTEGER, 3993, CFG_MIN_ANY, CFG_MAX_ANY},
        {"MouseEnabled", CFG_NO_SET, CFG_INTEGER, 3957, CFG_MIN_ANY, CFG_MAX_ANY},
        {"ScreenRows", CFG_NUMBERED_QUERY, CFG_INTEGER, 307, CFG_MIN_ANY, CFG_MAX_ANY},
        {"Attr", CFG_NUMBERED_SET | CFG_NUMBERED_QUERY, CFG_INTEGER, 514, CFG_MIN_ANY, CFG_MAX_ANY},
        {"StartupVideoMode", CFG_NUMBERED_SET | CFG_NUMBERED_QUERY, CFG_INTEGER, 962, CFG_MIN_ANY,
         CFG_MAX_ANY},
        {"UIFilename", CFG_NUMBERED_QUERY, CFG_STRING, 941, CFG_MIN_ANY, CFG_MAX_ANY},
        {"AltTextAttr", CFG_NO_SET | CFG_NO_QUERY, CFG_INTEGER, CFG_NO_LOCATION, CFG_MIN_ANY,
         CFG_MAX_ANY},
        {"AttrSet", CFG_NOT_IN_CONFIG, CFG_INTEGER, CFG_NO_LOCATION, CFG_MIN_ANY, CFG_MAX_ANY},
        {"SwapPath", 0, CFG_STRING, CFG_NO_LOCATION, CFG_MIN_ANY, CFG_MAX_ANY},
    };
    for (const Case& c : cases) {
        const ConfigVar* v = find_var(c.name);
        // ASSERT rather than EXPECT, because the lines below dereference v.
        ASSERT_NE(v, nullptr) << c.name;
        // find_var ignores case, so this is what pins the exact spelling.
        EXPECT_STREQ(v->name, c.name);
        EXPECT_EQ(v->access, c.access) << c.name;
        EXPECT_EQ(v->type, c.type) << c.name;
        EXPECT_EQ(v->location, c.location) << c.name;
        EXPECT_EQ(v->range_low, c.low) << c.name;
        EXPECT_EQ(v->range_high, c.high) << c.name;
    }
}

TEST(ConfigVars, HintsAndInternalNames) {
    int hinted = 0;
    std::string internal;
    for (const ConfigVar& v : config_var_table) {
        // An empty hint is not the same as no hint: entries with "" are counted here too, and they
        // must not have a location.
        if (v.hint != CFG_NO_HINT) {
            ++hinted;
            EXPECT_EQ(v.location, CFG_NO_LOCATION) << v.name;
            if (std::strcmp(v.name, "LeftHandedMouse") == 0)
                EXPECT_STREQ(v.hint, "Instead, use the Windows Control Panel to set this option");
            else
                EXPECT_STREQ(v.hint, "") << v.name;
        }
        // Names are joined in table order, so the expected string fixes their order as well as
        // their membership.
        if (v.internal_only) internal += std::string(internal.empty() ? "" : " ") + v.name;
    }
    EXPECT_EQ(hinted, 40);
    EXPECT_EQ(internal, "BorderFlags FooterLen HelpLevel HiFind MenuBarY PathToExe ReadInUse SaveSettingsEnd");
}

// Every stored setting of the table is named by at least one variable of its type, except
// the unnamed integer numbers and the two halves of StartupVideoMode.
TEST(ConfigVars, NamesCoverTheStoredSettings) {
    const int unnamed[] = {24, 25, 26, 66, 73, 74, 75, 115, 146, 176, 177, 180, 181};
    for (int n = 0; n < INT_SETTING_COUNT; ++n) {
        int names = 0;
        for (const ConfigVar& v : config_var_table)
            if (v.location == int_setting_offset(n) && (v.type == CFG_INTEGER || v.type == CFG_BOOLEAN))
                ++names;
        bool is_unnamed = std::find(std::begin(unnamed), std::end(unnamed), n) != std::end(unnamed);
        // Checked both ways: a setting that loses its last name fails, and so does a listed one
        // that gains a name. Several names are fine, as with HelpTextAttr and HelpTopicAttr, which
        // share setting 19.
        EXPECT_EQ(names == 0, is_unnamed) << "integer setting " << n;
    }
    for (const StringSetting& s : string_setting_table) {
        int names = 0;
        for (const ConfigVar& v : config_var_table)
            if (v.location == s.offset && v.type == CFG_STRING) ++names;
        // Unlike the integer settings, a string setting must have exactly one name, so an alias
        // fails here.
        EXPECT_EQ(names, 1) << "string setting " << s.number;
    }
}

}  // namespace
