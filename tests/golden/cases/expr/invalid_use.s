// A name that stands for no value (a label) cannot be an operand.
// args: -q invalid_use.s
// expect:
// expect: File: invalid_use.s
// expect: Compiling....
proc Main()
  integer a
L: a = L  // expect message 328 at 8: Invalid use of identifier 'L'
end
// expect exit: 2
// expect no file: invalid_use.mac
