// chrset takes a string: a number is a type mismatch at the token after the argument.
// args: -q chrset_number.s
// expect:
// expect: File: chrset_number.s
// expect: Compiling....
proc Main()
  PushKeyStr(chrset(5))  // expect message 302 at 22: type mismatch error
end
// expect exit: 2
// expect no file: chrset_number.mac
