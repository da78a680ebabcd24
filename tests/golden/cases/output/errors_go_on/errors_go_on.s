// Errors below 300 are reported and compilation goes on with a neutral value, so that the
// next ones are found too, down to the findings at the end; then nothing is written and
// an older output of the same name is removed.
// args: -q errors_go_on.s
// expect:
// expect: File: errors_go_on.s
// expect: Compiling...
integer a = 12ab + 1, b = _NO_SUCH_  // expect message 205 at 13: invalid number
// expect message 203 at 8,27: Unknown keyword '_NO_SUCH_'
string s[]
// expect message 211 at 12,1: constant expression expected
string t[4] = 5  // expect message 212 at 13,1: constant string required
integer c = 7 / 0
// expect message 103 at 15,1: Division by zero
forward proc P()
proc Main() a = a + b P() end
// expect: .
// expect message 2 at 10,8: 's' is assigned a value but never used
// expect message 2 at 12,8: 't' is assigned a value but never used
// expect message 2 at 13,9: 'c' is assigned a value but never used
// expect message 224 at 15,14: 'P' declared but not defined
// expect exit: 2
// expect no file: errors_go_on.mac
