// elseif: each branch ends with a JMP to the end; the false jump of a test lands on the
// next test; only the outer if reads the endif.
// args: -q elseif.s
// expect:
// expect: File: elseif.s
// expect: Compiling....
// expect: Writing output to file 'elseif.mac'
proc Main()
  integer a, b
  a = 2
  if a == 1
    b = 1
  elseif a == 2
    b = 2
  else
    b = 3
  endif
  a = b
end
// expect hex: elseif.mac ffff 5175656e7a 7b30 00
// expect hex: elseif.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: elseif.mac 0000 00000000 1a00 00000000 2a00 1a000000 0000 0000 0000
// expect hex: elseif.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: elseif.mac 96 08 00 a6 02 b4 fc ab fc 9d a5 f1 d3 06 a5 b4
// expect hex: elseif.mac f8 d1 13 ab fc 9d a6 02 f1 d3 07 a6 02 b4 f8 d1
// expect hex: elseif.mac 05 a6 03 b4 f8 ab f8 b4 fc 97
