// A character argument takes a character or a string (its first character); a number is a
// type mismatch at the token after it.
// args: -q char_argument_number.s
// expect:
// expect: File: char_argument_number.s
// expect: Compiling....
proc Main()
  PutChar(65)  // expect message 302 at 13: type mismatch error
end
// expect exit: 2
// expect no file: char_argument_number.mac
