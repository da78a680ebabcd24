// A help-line body that starts with a string literal must be a constant string.
// args: -q help_line_constant.s
// expect:
// expect: File: help_line_constant.s
// expect: Compiling...
string s[5]
<HelpLine> "a" + s  // expect message 212 at 12: constant string required
// expect exit: 2
// expect no file: help_line_constant.mac
