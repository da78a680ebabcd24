// A register member is reached only as record.member: its plain name is unknown.
// args: -q member_plain.s
// expect:
// expect: File: member_plain.s
// expect: Compiling....
proc Main()
  register r
  integer a
  a = r.ax + ax  // expect message 335 at 14: Undefined symbol 'ax' encountered
end
// expect exit: 2
// expect no file: member_plain.mac
