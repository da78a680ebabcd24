// Names are matched without regard to letter case: "LIB\Util.S" finds Lib/util.s (a
// backslash separates directories). Messages in the included file name it as the
// directive wrote it.
// args: -q include_case.s
// expect:
// expect: File: include_case.s
// expect: Compiling...
#include "LIB\Util.S"
// expect: File: LIB\Util.S
// expect message 7 at 1,10: Message directive: in util
// expect: Writing output to file 'include_case.mac'
// No code, no publics: the header and the empty publics area.
// expect hex: include_case.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: include_case.mac 0000 00000000 0400 00000000 0000 04000000 0000 0000 0000
// expect hex: include_case.mac 04000000
