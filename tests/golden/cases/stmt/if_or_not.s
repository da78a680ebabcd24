// if a or not b: the LNOT of "not b" folds into the if's jump (a JT to the end), and the JT
// of "or", which landed on that jump, is redirected to land just after it.
// args: -q if_or_not.s
// expect:
// expect: File: if_or_not.s
// expect: Compiling....
// expect: Writing output to file 'if_or_not.mac'
proc Main()
  integer a, b
  a = 0
  b = 1
  if a or not b
    a = 2
  endif
end
// expect hex: if_or_not.mac ffff 5175656e7a 7b30 00
// expect hex: if_or_not.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: if_or_not.mac 0000 00000000 1a00 00000000 1600 1a000000 0000 0000 0000
// expect hex: if_or_not.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: if_or_not.mac 96 08 00 a4 b4 fc a5 b4 f8 ab fc d2 05 ab f8 d2
// expect hex: if_or_not.mac 05 a6 02 b4 fc 97
