// A binary block is refused but read to its end; the run fails and writes nothing.
// args: -q binary_refused.s
// expect:
// expect: File: binary_refused.s
// expect: Compiling...
binary  // expect message 227 at 1: 'Binary' not supported in the Win32 version. 
  144 144
end
integer a = 1
// expect message 2 at 9,9: 'a' is assigned a value but never used
// expect exit: 2
// expect no file: binary_refused.mac
