// A register record has exactly its ten members: another name after the "." is no
// variable.
// args: -q member_not_found.s
// expect:
// expect: File: member_not_found.s
// expect: Compiling....
proc Main()
  register r
  integer a
  a = r.ax + r.zz  // expect message 318 at 16: Variable 'zz' not found
end
// expect exit: 2
// expect no file: member_not_found.mac
