// A statement that starts with the name of something that is neither a label, a
// procedure, a menu nor a variable: here a key definition.
// args: -q invalid_use.s
// expect:
// expect: File: invalid_use.s
// expect: Compiling.....
keydef K
<F1> BegLine()
end
proc Main()
  K           // expect message 328 at 3: Invalid use of identifier 'K'
end
// expect exit: 2
// expect no file: invalid_use.mac
