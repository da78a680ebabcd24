// A help-line body that starts with a string literal must be a constant string; the
// message stands at the token after the body (the next key).
// args: -q help_line_constant.s
// expect:
// expect: File: help_line_constant.s
// expect: Compiling...
string s[5]
<HelpLine> "a" + s
<F1> BegLine()  // expect message 212 at 1: constant string required
// expect exit: 2
// expect no file: help_line_constant.mac
