// Intrinsic forms with constant arguments give constants: colour attributes, abs, length,
// asc, sizeof of a string, and the 32-byte sets of chrset and tabset.
// args: -q intrinsics.s
// expect:
// expect: File: intrinsics.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#warning DeclaredButNeverUsed 0
integer c1 = color(bright white on blue), c2 = color(blink red)
integer c3 = color(blink intense red), ab = abs(-5), ln = length("abc"), code = asc("A")
string buf[80]
integer sz = sizeof(buf)
string cs[32] = chrset("a-c")
string ts[32] = tabset("8 16")
// expect: Writing output to file 'intrinsics.mac'
// expect hex: intrinsics.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: intrinsics.mac 0000 00000000 0400 00000000 b200 04000000 0000 0000 0000
// expect hex: intrinsics.mac 04000000
// expect hex: intrinsics.mac 1f000000 84000000 84000000 05000000 03000000 41000000
// expect hex: intrinsics.mac 0000 00000000000000000000000000000000000000000000000000000000000000000000000000000000
// expect hex: intrinsics.mac 00000000000000000000000000000000000000000000000000000000000000000000000000000000
// expect hex: intrinsics.mac 50000000
// expect hex: intrinsics.mac 2000 000000000000000000000000 0e 00000000000000000000000000000000000000
// expect hex: intrinsics.mac 2000 00 01 01 0000000000000000000000000000000000000000000000000000000000
