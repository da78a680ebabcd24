// A string value stored into an integer: "type mismatch error" at the token after the
// target's name.
// args: -q assign_type_mismatch.s
// expect:
// expect: File: assign_type_mismatch.s
// expect: Compiling....
proc Main()
  integer i
  i = "ab"    // expect message 302 at 5: type mismatch error
end
// expect exit: 2
// expect no file: assign_type_mismatch.mac
