// for i = 3 downto 1 by 2: the limit slot (-12) and then the step slot (-16); the test has
// no SWAP (i < limit); the step is load i; PUSH; load step; SUB; store i.
// args: -q for_downto_by.s
// expect:
// expect: File: for_downto_by.s
// expect: Compiling....
// expect: Writing output to file 'for_downto_by.mac'
proc Main()
  integer i, s
  s = 0
  for i = 3 downto 1 by 2
    s = s + i
  endfor
end
// expect hex: for_downto_by.mac ffff 5175656e7a 7b30 00
// expect hex: for_downto_by.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: for_downto_by.mac 0000 00000000 1a00 00000000 2c00 1a000000 0000 0000 0000
// expect hex: for_downto_by.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: for_downto_by.mac 96 10 00 a4 b4 f8 a6 03 b4 fc a5 b4 f4 a6 02 b4
// expect hex: for_downto_by.mac f0 ab fc 9d ab f4 e9 d2 13 ab f8 9d ab fc e0 b4
// expect hex: for_downto_by.mac f8 ab fc 9d ab f0 e1 b4 fc d1 e9 97
