// A command map entry names a one-byte built-in command; a two-byte one is refused.
// args: -q cmdmap_command.s
// expect:
// expect: File: cmdmap_command.s
// expect: Compiling....
cmdmap Map
[EndProcess] BegLine()  // expect message 334 at 2: Unknown command 'EndProcess'
end
// expect exit: 2
// expect no file: cmdmap_command.mac
