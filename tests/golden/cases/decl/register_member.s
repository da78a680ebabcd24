// A register member is a global integer at the record's address plus 4 times its index.
// args: -q register_member.s
// expect:
// expect: File: register_member.s
register r
proc Main() r.ax = 7 end
// expect: Compiling....
// expect: Writing output to file 'register_member.mac'
// expect hex: register_member.mac ff ff 51 75 65 6e 7a 7b 30 00 28 00 00 00 ff ff
// expect hex: register_member.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: register_member.mac 1a 00 00 00 00 00 2d 00 1a 00 00 00 00 00 00 00
// expect hex: register_member.mac 00 00 1a 00 01 00 14 00 28 00 01 00 00 00 00 00
// expect hex: register_member.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 00 00 00 00
// expect hex: register_member.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: register_member.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: register_member.mac 00 00 00 00 a6 07 b6 04 97
