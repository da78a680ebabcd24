// "#include" needs a string literal, or one in brackets.
// args: -q include_no_name.s
// expect:
// expect: File: include_no_name.s
// expect: Compiling...
#include util.s      // expect message 322 at 10: filename expected
// expect exit: 2
// expect no file: include_no_name.mac
