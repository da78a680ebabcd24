// The keydef option must name a key definition.
// args: -q keydef_not_keydef.s
// expect:
// expect: File: keydef_not_keydef.s
// expect: Compiling.....
proc P() end
menu M()
    keydef = P  // expect message 336 at 14: 'KeyDef' type expected
    "x"
end
// expect exit: 2
// expect no file: keydef_not_keydef.mac
