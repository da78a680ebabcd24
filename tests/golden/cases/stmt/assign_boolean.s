// A comparison stores its 0 or 1 as it is; "and" of two integers may leave a left operand
// other than 0 or 1, so its value is made 0 or 1 with TOBOOL. The JF of "and" inside an
// assignment is emitted as it is (no folding) and lands on the TOBOOL.
// args: -q assign_boolean.s
// expect:
// expect: File: assign_boolean.s
// expect: Compiling....
// expect: Writing output to file 'assign_boolean.mac'
proc Main()
  integer a, b, x
  a = 5
  b = 2
  x = a > b
  x = a and b
  a = x
end
// expect hex: assign_boolean.mac ffff 5175656e7a 7b30 00
// expect hex: assign_boolean.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: assign_boolean.mac 0000 00000000 1a00 00000000 2100 1a000000 0000 0000 0000
// expect hex: assign_boolean.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: assign_boolean.mac 96 0c 00 a6 05 b4 fc a6 02 b4 f8 ab fc 9d ab f8
// expect hex: assign_boolean.mac ea b4 f4 ab fc d3 03 ab f8 d8 b4 f4 ab f4 b4 fc
// expect hex: assign_boolean.mac 97
