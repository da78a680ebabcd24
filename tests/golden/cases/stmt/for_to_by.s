// for i = 1 to 9 by 4: the limit slot (-12), then the step slot (-16); the test keeps its
// SWAP (limit < i); the step is load i; PUSH; load step; ADD; store i.
// args: -q for_to_by.s
// expect:
// expect: File: for_to_by.s
// expect: Compiling....
// expect: Writing output to file 'for_to_by.mac'
proc Main()
  integer i, s
  s = 0
  for i = 1 to 9 by 4
    s = s + i
  endfor
end
// expect hex: for_to_by.mac ffff 5175656e7a 7b30 00
// expect hex: for_to_by.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: for_to_by.mac 0000 00000000 1a00 00000000 2d00 1a000000 0000 0000 0000
// expect hex: for_to_by.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// ENTER 16; s = 0; i = 1; 9 into the limit slot; 4 into the step slot
// expect hex: for_to_by.mac 96 10 00 a4 b4 f8 a5 b4 fc a6 09 b4 f4 a6 04 b4 f0
// load i; L0 (19): PUSH; load limit; SWAP; LT; JTS +19 (to the RET at 44)
// expect hex: for_to_by.mac ab fc 9d ab f4 cd e9 d2 13
// s = s + i; i = i + step; JMPS -24 (to 19); RET
// expect hex: for_to_by.mac ab f8 9d ab fc e0 b4 f8 ab fc 9d ab f0 e0 b4 fc d1 e8 97
