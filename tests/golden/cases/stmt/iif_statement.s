// iif standing as a statement: x; JF L1; 1; JMP L2; L1: 2; L2: and the value is not used.
// args: -q iif_statement.s
// expect:
// expect: File: iif_statement.s
// expect: Compiling....
// expect: Writing output to file 'iif_statement.mac'
proc Main()
  integer x
  x = 1
  iif(x, 1, 2)
end
// expect hex: iif_statement.mac ffff 5175656e7a 7b30 00
// expect hex: iif_statement.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: iif_statement.mac 0000 00000000 1a00 00000000 1000 1a000000 0000 0000 0000
// expect hex: iif_statement.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: iif_statement.mac 96 04 00 a5 b4 fc ab fc d3 04 a5 d1 03 a6 02 97
