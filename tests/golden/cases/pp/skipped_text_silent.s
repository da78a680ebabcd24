// A false block is still split into tokens, but an invalid character, an unterminated
// string, a bad number, an unknown editor constant and the directives that would print,
// include or stop are all passed over without a message.
// args: -q skipped_text_silent.s
// expect:
// expect: File: skipped_text_silent.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#if 0
integer x = 12ab ! @ ` \
string s[10] = "no end
integer y = _NO_SUCH_CONSTANT_
#error "not this"
#include "missing.s"
#message "nor this"
#endif
integer a = 1
#ifdef WIN32
integer b = 2
#else
integer z = _UNKNOWN_NAME_
#endif
// expect: Writing output to file 'skipped_text_silent.mac'
// expect hex: skipped_text_silent.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: skipped_text_silent.mac 0000 00000000 0400 00000000 0800 04000000 0000 0000 0000
// expect hex: skipped_text_silent.mac 04000000 01000000 02000000
