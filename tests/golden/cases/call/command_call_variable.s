// A menu's command option takes a call; a global name that is neither a procedure nor a
// menu is refused once its name and "(" are read.
// args: -q command_call_variable.s
// expect:
// expect: File: command_call_variable.s
// expect: Compiling....
integer k = 1
menu M()
    command = k()  // expect message 343 at 17: Procedure or Menu 'k' not found
    "&Go"
end
// expect exit: 2
// expect no file: command_call_variable.mac
