// The limit of a for must follow "to" or "downto".
// args: -q for_without_to.s
// expect:
// expect: File: for_without_to.s
// expect: Compiling....
proc Main()
  integer i
  for i = 1 upto 3    // expect message 336 at 13: 'to' or 'downto' expected
  endfor
end
// expect exit: 2
// expect no file: for_without_to.mac
