// A capacity outside 0 to 255 ends the compilation, at the token after the capacity.
// args: -q string_bad_length.s
// expect:
// expect: File: string_bad_length.s
// expect: Compiling...
string s[256]  // expect message 329 at 13: invalid string length
// expect exit: 2
// expect no file: string_bad_length.mac
