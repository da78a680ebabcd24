// sizeof of a plain integer has no size ("Size of '%s' not known"), of a name that is not
// declared yet "'%s' not yet declared"; both stand at the name and compilation goes on.
// The name is looked up without marking it used.
// args: -q sizeof_errors.s
// expect:
// expect: File: sizeof_errors.s
// expect: Compiling....
integer x = 1
proc Main()
  integer n
  n = sizeof(x)        // expect message 222 at 14: Size of 'x' not known
  n = sizeof(Nowhere)  // expect message 221 at 14: 'Nowhere' not yet declared
  n = n
end
// expect message 2 at 8,9: 'x' is assigned a value but never used
// expect exit: 2
// expect no file: sizeof_errors.mac
