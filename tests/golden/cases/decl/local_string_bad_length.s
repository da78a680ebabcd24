// A local string's capacity outside 0 to 255 ends the compilation, at the token after the
// capacity (the "]").
// args: -q local_string_bad_length.s
// expect:
// expect: File: local_string_bad_length.s
// expect: Compiling....
proc Main()
  string s[-1]  // expect message 329 at 14: invalid string length
end
// expect exit: 2
// expect no file: local_string_bad_length.mac
