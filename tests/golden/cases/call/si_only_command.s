// A .si-only command is an undefined symbol in a .s source, and its name may be
// declared there.
// args: -q si_only_command.s
// expect:
// expect: File: si_only_command.s
// expect: Compiling....
integer SetInt
proc Main()
  SetInt = 1
  SetStr(1, "x") // expect message 335 at 3: Undefined symbol 'SetStr' encountered
end
// expect no file: si_only_command.mac
// expect exit: 2
