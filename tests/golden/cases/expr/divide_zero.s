// A constant division or modulo by zero gives 0 and a warning, reported where the fold
// happens: at the token after the divisor.
// args: -q divide_zero.s
// expect:
// expect: File: divide_zero.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 7 / 0, b = 7 mod 0 + 1
// expect message 103 at 8,18: Division by zero
// expect message 103 at 8,32: Division by zero
// expect: Writing output to file 'divide_zero.mac'
// expect exit: 1
// expect hex: divide_zero.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: divide_zero.mac 0000 00000000 0400 00000000 0800 04000000 0000 0000 0000
// expect hex: divide_zero.mac 04000000 00000000 01000000
