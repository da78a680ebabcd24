// A capacity outside 0 to 255 ends the compilation.
// args: -q string_bad_length.s
// expect:
// expect: File: string_bad_length.s
// expect: Compiling...
string s[256]  // expect message 329 at 10: invalid string length
// expect exit: 2
// expect no file: string_bad_length.mac
