// if e s1 else s2 endif: e; JF L1; s1; JMP L2; L1: s2; L2: (both jumps shortened).
// args: -q if_else.s
// expect:
// expect: File: if_else.s
// expect: Compiling....
// expect: Writing output to file 'if_else.mac'
proc Main()
  integer a, b
  a = 0
  if a
    b = 1
  else
    b = 2
  endif
  a = b
end
// expect hex: if_else.mac ffff 5175656e7a 7b30 00
// expect hex: if_else.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: if_else.mac 0000 00000000 1a00 00000000 1800 1a000000 0000 0000 0000
// expect hex: if_else.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: if_else.mac 96 08 00 a4 b4 fc ab fc d3 06 a5 b4 f8 d1 05 a6
// expect hex: if_else.mac 02 b4 f8 ab f8 b4 fc 97
