// for i = 3 downto 1 without a step: one limit slot (-12), no SWAP in the test (i < limit),
// and the step is DEC.
// args: -q for_downto.s
// expect:
// expect: File: for_downto.s
// expect: Compiling....
// expect: Writing output to file 'for_downto.mac'
proc Main()
  integer i, s
  s = 0
  for i = 3 downto 1
    s = s + i
  endfor
end
// expect hex: for_downto.mac ffff 5175656e7a 7b30 00
// expect hex: for_downto.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: for_downto.mac 0000 00000000 1a00 00000000 2500 1a000000 0000 0000 0000
// expect hex: for_downto.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// ENTER 12; s = 0; i = 3; 1 into the limit slot; load i
// expect hex: for_downto.mac 96 0c 00 a4 b4 f8 a6 03 b4 fc a5 b4 f4 ab fc
// L0 (15): PUSH; load limit; LT; JTS +16 (to the RET at 36)
// expect hex: for_downto.mac 9d ab f4 e9 d2 10
// s = s + i; i = i - 1 (DEC); JMPS -20 (to 15); RET
// expect hex: for_downto.mac ab f8 9d ab fc e0 b4 f8 ab fc d7 b4 fc d1 ec 97
