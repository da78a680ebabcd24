// A local string needs its capacity.
// args: -q local_string_length.s
// expect:
// expect: File: local_string_length.s
// expect: Compiling....
proc Main()
  string s[]  // expect message 336 at 12: length required for local strings
end
// expect exit: 2
// expect no file: local_string_length.mac
