// halt emits HALT, after which the epilogue still adds the RET; the name after end may
// be written in another letter case.
// args: -q halt_end_name.s
// expect:
// expect: File: halt_end_name.s
// expect: Compiling....
proc Main()
  halt
end main
// expect: Writing output to file 'halt_end_name.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: halt_end_name.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: halt_end_name.mac 00 00 00 00 00 00 1a 00 00 00 00 00 02 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: halt_end_name.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Main at 0: HALT, RET
// expect hex: halt_end_name.mac 98 97
