// The end of the file inside a string literal: the literal is not terminated.
// args: -q string_at_eof.s
// expect:
// expect: File: string_at_eof.s
// expect: Compiling...
// expect message 330 at 9,16: String not terminated
// expect exit: 2
// expect no file: string_at_eof.mac
string s[10] = "abc