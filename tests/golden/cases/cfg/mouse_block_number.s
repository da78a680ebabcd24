// MouseBlockType takes one of its four words, not the number one of them stands for.
// args: -q mouse_block_number.s
// expect:
// expect: File: mouse_block_number.s
// expect: Compiling....
config
    MouseBlockType = 4  // expect message 319 at 22: Unrecognized value for MouseBlockType
endconfig
// expect exit: 2
// expect no file: mouse_block_number.mac
