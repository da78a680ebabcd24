// MouseBlockType may start with one of its words and still give another value: refused,
// at the token after the value (it is known only once the value has been read).
// args: -q mouse_block_value.s
// expect:
// expect: File: mouse_block_value.s
// expect: Compiling....
config
    MouseBlockType = _LINE_ + 1
endconfig  // expect message 319 at 1: Unrecognized value for MouseBlockType
// expect exit: 2
// expect no file: mouse_block_value.mac
