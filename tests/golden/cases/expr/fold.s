// Constant integer expressions fold to one value at compile time: precedence climbing,
// left association, wrapping 32-bit arithmetic, shifts that count at most 32.
// args: -q fold.s
// expect:
// expect: File: fold.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 1 + 2 * 3, b = (1 + 2) * 3, c = 10 - 2 - 3, d = 2 shl 3 + 1
integer e = -7 / 2, f = -7 mod 2, g = 1 shl 32, h = 1 shl 40, i = 1 shl 31
integer j = -8 shr 1, k = not 5 + 3 > 2, l = 0x7FFFFFFF + 1
// expect: Writing output to file 'fold.mac'
// expect hex: fold.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: fold.mac 0000 00000000 0400 00000000 3000 04000000 0000 0000 0000
// expect hex: fold.mac 04000000
// expect hex: fold.mac 07000000 09000000 05000000 20000000
// expect hex: fold.mac fdffffff ffffffff 01000000 01000000
// expect hex: fold.mac 00000080 fcffffff 01000000 00000080
