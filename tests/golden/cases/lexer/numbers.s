// Number tokens in every radix: a "0x" prefix or an "h" suffix reads hexadecimal, a "b"
// suffix binary, anything else decimal, in either case; "0x" alone is 0, and values
// wrap in 32 bits without a report.
// args: -q numbers.s
// expect:
// expect: File: numbers.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 0x1F, b = 1Fh, c = 31, d = 101b, e = 0x, f = 0X1f, g = 1fH, h = 101B
integer i = 0b, j = 0h, k = 4294967295, l = 0xFFFFFFFF, m = 4294967297, n = 0x100000002
// expect: Writing output to file 'numbers.mac'
// expect hex: numbers.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: numbers.mac 0000 00000000 0400 00000000 3800 04000000 0000 0000 0000
// expect hex: numbers.mac 04000000
// expect hex: numbers.mac 1f000000 1f000000 1f000000 05000000 00000000 1f000000 1f000000 05000000
// expect hex: numbers.mac 00000000 00000000 ffffffff ffffffff 01000000 02000000
