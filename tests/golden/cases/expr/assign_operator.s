// "=" inside an expression has no operation: between computed integers it is an invalid
// operation, reported where the right operand ends.
// args: -q assign_operator.s
// expect:
// expect: File: assign_operator.s
// expect: Compiling....
integer a = 2
proc Main()
  integer b
  b = a = 3
end  // expect message 333 at 1: invalid operation
// expect exit: 2
// expect no file: assign_operator.mac
