// The configuration variables and the layout and initial values of the editor's settings,
// expanded from settings.def. The configuration-section compiler looks names up in
// config_var_table; the configuration area module builds its initial image from the
// string and integer setting lists.
#pragma once

#include <climits>
#include <cstdint>

// ---- Layout of the settings inside the configuration area ----
constexpr int CONFIG_AREA_SIZE = 3997;      // interface header plus settings
constexpr int SETTINGS_START = 329;         // first settings byte (bytes 329, 330 stay 0)
constexpr int STRING_SETTINGS_START = 331;  // string setting 0
constexpr int INT_SETTINGS_START = 3611;    // integer setting n at 3611 + 2 * n
constexpr int STRING_SETTING_COUNT = 25;
constexpr int INT_SETTING_COUNT = 193;
constexpr int STRING_SETTING_HEAD = 4;      // 16-bit capacity, 16-bit length, then the text
constexpr int CONFIG_VAR_COUNT = 277;

// Value types of configuration variables (the expression value-type numbering).
enum ConfigVarType : int32_t {
    CFG_BOOLEAN = 17,
    CFG_INTEGER = 18,
    CFG_CHARACTER = 36,
    CFG_STRING = 40,
};

// Access flags of a configuration variable.
enum ConfigAccess : uint16_t {
    CFG_NO_SET = 0x01,          // Set is refused
    CFG_NO_QUERY = 0x02,        // Query is refused
    CFG_NOT_IN_CONFIG = 0x04,   // may not be assigned in a configuration section
    CFG_NUMBERED_SET = 0x08,    // Set calls the editor command `location`
    CFG_NUMBERED_QUERY = 0x10,  // Query calls `location`, or `location` + 1 with CFG_NUMBERED_SET
};

constexpr int32_t CFG_NO_LOCATION = -1;   // a variable without storage
constexpr int CFG_NO_NUMBER = -1;         // a variable without an integer setting number
constexpr int32_t CFG_MIN_ANY = INT32_MIN;  // range bounds of an unchecked integer
constexpr int32_t CFG_MAX_ANY = INT32_MAX;
constexpr const char* CFG_NO_HINT = nullptr;  // a variable this platform uses: no warning

// One configuration variable.
struct ConfigVar {
    uint8_t internal_only;  // 1: known only while an internal source is compiled
    const char* name;       // as spelled in the table
    uint16_t access;        // ConfigAccess bits
    int32_t type;           // ConfigVarType
    int32_t location;       // stored: offset in the area; numbered: editor command code
    int32_t range_low;      // accepted in a configuration section (booleans 0 to 1)
    int32_t range_high;
    const char* hint;       // CFG_NO_HINT, or the text added to the "not used" warning
};

inline constexpr ConfigVar config_var_table[] = {
#define CONFIG_VAR(internal_only, name, access, type, location, low, high, hint) \
    {internal_only, name, access, type, location, low, high, hint},
#include "tables/settings.def"
};

// The names and internal-only flags alone, in table order, as the name index takes them.
inline constexpr const char* config_var_names[] = {
#define CONFIG_VAR(internal_only, name, access, type, location, low, high, hint) name,
#include "tables/settings.def"
};
inline constexpr uint8_t config_var_internal_only[] = {
#define CONFIG_VAR(internal_only, name, access, type, location, low, high, hint) internal_only,
#include "tables/settings.def"
};

// One string setting: where it lies, how much it holds, what it starts with.
struct StringSetting {
    int number;
    int offset;          // of its capacity word in the configuration area
    int capacity;        // characters it can hold (the text field has one more byte)
    int initial_length;  // the current-length word at start
    const char* initial_text;
    int initial_text_bytes;  // bytes given in initial_text; the rest of the field is 0
};

inline constexpr StringSetting string_setting_table[] = {
#define STRING_SETTING(number, offset, capacity, length, text) \
    {number, offset, capacity, length, text, int(sizeof(text)) - 1},
#include "tables/settings.def"
};

// Initial value of every integer setting, indexed by its number.
inline constexpr int16_t int_setting_initial[] = {
#define INT_SETTING(number, initial) initial,
#include "tables/settings.def"
};

// The number of the integer setting stored at `location`.
constexpr int int_setting_number(int32_t location) { return (location - INT_SETTINGS_START) / 2; }

// The area offset of integer setting `number`.
constexpr int int_setting_offset(int number) { return INT_SETTINGS_START + 2 * number; }
