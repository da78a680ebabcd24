// The name after `end` must be the menu's own.
// args: -q end_name.s
// expect:
// expect: File: end_name.s
// expect: Compiling.....
menu V()
    "x"
end V
menu U()
    "y"
end V  // expect message 336 at 5: identifier 'U' expected
// expect exit: 2
// expect no file: end_name.mac
