// for i = 1 to 3: i = 1; 3 into the limit slot (-12); load i; L0: PUSH; load limit; SWAP;
// LT (limit < i); JT out; body; load i; INC; store i; JMP L0.
// args: -q for_to.s
// expect:
// expect: File: for_to.s
// expect: Compiling....
// expect: Writing output to file 'for_to.mac'
proc Main()
  integer i, s
  s = 0
  for i = 1 to 3
    s = s + i
  endfor
end
// expect hex: for_to.mac ffff 5175656e7a 7b30 00
// expect hex: for_to.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: for_to.mac 0000 00000000 1a00 00000000 2600 1a000000 0000 0000 0000
// expect hex: for_to.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: for_to.mac 96 0c 00 a4 b4 f8 a5 b4 fc a6 03 b4 f4 ab fc 9d
// expect hex: for_to.mac ab f4 cd e9 d2 10 ab f8 9d ab fc e0 b4 f8 ab fc
// expect hex: for_to.mac d6 b4 fc d1 eb 97
