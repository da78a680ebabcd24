// Each item of a menu bar opens a menu.
// args: -q menubar_not_menu.s
// expect:
// expect: File: menubar_not_menu.s
// expect: Compiling.....
proc P() end
menubar B()
    "&File", P()  // expect message 336 at 14: 'Menu' type expected
end
// expect exit: 2
// expect no file: menubar_not_menu.mac
