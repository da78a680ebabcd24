// A forward declaration leaves no bytes: the integer after it is at offset 0. A body
// was begun (the header's), so the publics area starts with "++main++".
// args: -q forward.s
// expect:
// expect: File: forward.s
// expect: Compiling...
forward proc P()
integer a = 1
// expect message 1 at 7,14: 'P' declared but never used
// expect message 2 at 8,9: 'a' is assigned a value but never used
// expect: Writing output to file 'forward.mac'
// expect hex: forward.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: forward.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: forward.mac 1a 00 00 00 00 00 04 00 1a 00 00 00 00 00 00 00
// expect hex: forward.mac 00 00 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00
// expect hex: forward.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 01 00 00 00
