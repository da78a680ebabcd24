// A number token takes letters, digits and underscores; when the digits of its radix do
// not use all of them it is an invalid number, reported at the token, and compilation
// goes on (the error is below 300) but writes nothing.
// args: -q invalid_numbers.s
// expect:
// expect: File: invalid_numbers.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 1_000, b = 08h8  // expect message 205 at 13: invalid number
// expect message 205 at 9,24: invalid number
integer c = 12ab, d = 102b  // expect message 205 at 13: invalid number
// expect message 205 at 11,23: invalid number
integer e = 0x1G + 0xG  // expect message 205 at 13: invalid number
// expect message 205 at 13,20: invalid number
integer f = 7
// expect exit: 2
// expect no file: invalid_numbers.mac
