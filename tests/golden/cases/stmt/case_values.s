// case with values and a range: the selector stays pushed; each test works on a DUP copy.
// "when 1, 3..5": 1 matches into the branch (EQ; LNOT folded: JT); 3..5 fails to the next
// when if selector < 3 (LT; LNOT folded: JT) or 5 < selector (SWAP; LT; LNOT folded: JT).
// Entering a branch, or reaching the end with no match, POPs the selector.
// args: -q case_values.s
// expect:
// expect: File: case_values.s
// expect: Compiling....
// expect: Writing output to file 'case_values.mac'
proc Main()
  integer x, r
  x = 4
  case x
    when 1, 3..5
      r = 1
    when 7
      r = 2
    otherwise
      r = 3
  endcase
  x = r
end
// expect hex: case_values.mac ffff 5175656e7a 7b30 00
// expect hex: case_values.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: case_values.mac 0000 00000000 1a00 00000000 3900 1a000000 0000 0000 0000
// expect hex: case_values.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: case_values.mac 96 08 00 a6 04 b4 fc ab fc 9d cb a5 f1 d2 0e cb
// expect hex: case_values.mac a6 03 e9 d2 0e cb a6 05 cd e9 d2 07 9c a5 b4 f8
// expect hex: case_values.mac d1 13 cb a6 07 f1 d3 08 9c a6 02 b4 f8 d1 06 9c
// expect hex: case_values.mac a6 03 b4 f8 ab f8 b4 fc 97
