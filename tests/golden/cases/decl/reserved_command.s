// The name of a built-in command cannot be declared.
// args: -q reserved_command.s
// expect:
// expect: File: reserved_command.s
// expect: Compiling...
integer About  // expect message 342 at 9: Reserved keyword 'About'
// expect exit: 2
// expect no file: reserved_command.mac
