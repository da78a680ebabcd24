// A register record is ten zero integers where it is declared.
// args: -q register.s
// expect:
// expect: File: register.s
// expect: Compiling...
register r
integer after = 1
// expect message 1 at 6,10: 'r' declared but never used
// expect message 2 at 7,9: 'after' is assigned a value but never used
// expect: Writing output to file 'register.mac'
// expect hex: register.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: register.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: register.mac 04 00 00 00 00 00 2c 00 04 00 00 00 00 00 00 00
// expect hex: register.mac 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: register.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: register.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00
// expect hex: register.mac 00 00
