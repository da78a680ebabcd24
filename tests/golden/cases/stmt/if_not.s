// if not x: the LNOT is folded into the jump, which becomes JT (then JTS).
// args: -q if_not.s
// expect:
// expect: File: if_not.s
// expect: Compiling....
// expect: Writing output to file 'if_not.mac'
proc Main()
  integer x
  x = 1
  if not x
    x = 2
  endif
end
// expect hex: if_not.mac ffff 5175656e7a 7b30 00
// expect hex: if_not.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: if_not.mac 0000 00000000 1a00 00000000 0f00 1a000000 0000 0000 0000
// expect hex: if_not.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: if_not.mac 96 04 00 a5 b4 fc ab fc d2 05 a6 02 b4 fc 97
