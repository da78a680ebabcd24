// Commands not available to compiled macros are error 227 with the name as written and
// the hint (possibly empty); the call is compiled on and nothing is written.
// args: -q hints.s
// expect:
// expect: File: hints.s
// expect: Compiling....
register r
proc Main()
  r.ax = 1
  findfirst("*.s", 0) // expect message 227 at 3: 'findfirst' not supported in the Win32 version. See FindFirstFile() command
  Intr(33, r) // expect message 227 at 3: 'Intr' not supported in the Win32 version. 
end
// expect no file: hints.mac
// expect exit: 2
