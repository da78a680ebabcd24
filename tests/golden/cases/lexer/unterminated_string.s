// A line end inside a string literal ends the compilation at the literal.
// args: -q unterminated_string.s
// expect:
// expect: File: unterminated_string.s
// expect: Compiling...
integer a = 1
string s[10] = "abc  // expect message 330 at 16: String not terminated
integer b = 2
// expect exit: 2
// expect no file: unterminated_string.mac
