// A character that starts no token ends the compilation, named with its code.
// args: -q invalid_character.s
// expect:
// expect: File: invalid_character.s
// expect: Compiling...
integer a = 1 ? 2  // expect message 346 at 15: Invalid character '?' (0x3f)
// expect exit: 2
// expect no file: invalid_character.mac
