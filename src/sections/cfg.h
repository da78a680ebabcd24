// Configuration sections and the configuration commands: `config` ... `endconfig`, whose
// assignments set the editor's settings in the configuration area image at compile time,
// and Set, Query and Toggle of a configuration variable named in a macro. The top-level
// loop calls cfg_section, the built-in call router cfg_access, the cfgint and cfgstr forms
// the numbering helpers. The module keeps no state: the settings live in the area image.
#pragma once

#include <cstdint>

#include "tables/settings.h"

// What cfg_access compiles; the values are the call classes of the three commands.
enum CfgAccessKind {
    CFG_ACCESS_QUERY = 2,
    CFG_ACCESS_TOGGLE = 3,
    CFG_ACCESS_SET = 4,
};

// StartupVideoMode is numbered but may be set in a section: its 32-bit value is stored as
// two integer settings, the high half first.
inline constexpr int CFG_VIDEO_MODE_HIGH = 73;
inline constexpr int CFG_VIDEO_MODE_LOW = 74;

// The section at its `config` keyword, up to and including `endconfig`.
void cfg_section();
// One "Name = value" of a section, at the name.
void cfg_assign();
// The variable named by the current token's text, with the not-used warning for one this
// platform does not store; "configuration variable expected" (fatal) and null when there
// is none. Does not advance.
const ConfigVar* cfg_lookup();
// The argument of Query (kind 2), Toggle (3) or Set (4) after the command's "(": the name,
// and for Set "," and the value. Returns the variable's type, the command's result type.
int32_t cfg_access(int kind);
// The number (0 to 24) of the string setting stored at `location`.
int cfg_string_number(int32_t location);
// The number of the integer setting of `v` (StartupVideoMode: 73), or CFG_NO_NUMBER for a
// variable held only by the running editor or not stored at all.
int cfg_int_number(const ConfigVar& v);
