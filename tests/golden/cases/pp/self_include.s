// A file that includes itself: the main source and nine nested includes are open when the
// tenth include is refused, in the ninth included copy (a file of its own for messages).
// args: -q self_include.s
// expect:
// expect: File: self_include.s
// expect: Compiling...
// expect: File: self_include.s
#include "self_include.s"   // expect message 317 at 10: Too many files open
// expect exit: 2
// expect no file: self_include.mac
