// Each integer takes four bytes where it is declared; the initializer is a constant.
// args: -q integers.s
// expect:
// expect: File: integers.s
// expect: Compiling...
integer a, b = 2 * 3 - 1
integer c = -1
// expect message 2 at 6,9: 'a' is assigned a value but never used
// expect message 2 at 6,12: 'b' is assigned a value but never used
// expect message 2 at 7,9: 'c' is assigned a value but never used
// expect: Writing output to file 'integers.mac'
// expect hex: integers.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: integers.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: integers.mac 04 00 00 00 00 00 0c 00 04 00 00 00 00 00 00 00
// expect hex: integers.mac 00 00 04 00 00 00 00 00 00 00 05 00 00 00 ff ff
// expect hex: integers.mac ff ff
