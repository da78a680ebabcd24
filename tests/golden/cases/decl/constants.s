// A constant without a value is one more than the one before it; a one-character
// string gives its character code. Constants take no storage and have no findings.
// args: -q constants.s
// expect:
// expect: File: constants.s
// expect: Compiling...
constant A = 5, B, C
constant K = "a"
constant X
integer v = A, w = B, z = C, q = K, y = X
// expect message 2 at 10,9: 'v' is assigned a value but never used
// expect message 2 at 10,16: 'w' is assigned a value but never used
// expect message 2 at 10,23: 'z' is assigned a value but never used
// expect message 2 at 10,30: 'q' is assigned a value but never used
// expect message 2 at 10,37: 'y' is assigned a value but never used
// expect: Writing output to file 'constants.mac'
// expect hex: constants.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: constants.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: constants.mac 04 00 00 00 00 00 14 00 04 00 00 00 00 00 00 00
// expect hex: constants.mac 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00
// expect hex: constants.mac 00 00 61 00 00 00 01 00 00 00
