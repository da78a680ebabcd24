// The smallest program: a global at offset 0 and Main's body after it (its empty ENTER
// removed), the publics area holding "++main++" with Main's address.
// args: -q main_84.s
// expect:
// expect: File: main_84.s
integer a = 5
proc Main() a = 1 end
// expect: Compiling....
// expect message 2 at 6,9: 'a' is assigned a value but never used
// expect: Writing output to file 'main_84.mac'
// expect hex: main_84.mac ff ff 51 75 65 6e 7a 7b 30 00 04 00 00 00 ff ff
// expect hex: main_84.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: main_84.mac 1a 00 00 00 00 00 08 00 1a 00 00 00 00 00 00 00
// expect hex: main_84.mac 00 00 1a 00 01 00 14 00 04 00 01 00 00 00 00 00
// expect hex: main_84.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 05 00 00 00
// expect hex: main_84.mac a5 b6 00 97
