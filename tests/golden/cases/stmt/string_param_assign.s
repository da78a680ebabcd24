// A string value parameter cannot be assigned to.
// args: -q string_param_assign.s
// expect:
// expect: File: string_param_assign.s
// expect: Compiling....
proc P(string s)
  s = "x"     // expect message 338 at 5: cannot reassign constant string parameter
end
// expect exit: 2
// expect no file: string_param_assign.mac
