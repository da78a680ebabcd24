// A string argument given a number is a type mismatch, found once the value has been
// read: at the token after it.
// args: -q string_argument_number.s
// expect:
// expect: File: string_argument_number.s
// expect: Compiling....
proc Main()
  InsertText(5, 1)  // expect message 302 at 15: type mismatch error
end
// expect exit: 2
// expect no file: string_argument_number.mac
