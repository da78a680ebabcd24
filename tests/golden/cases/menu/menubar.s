// A menu bar: flags 0x38 (bar, Escape, help), history 1, x 1, y 1, the upper-case hot keys
// after the lower-case ones, the sum of the item widths, no key cells. Each item's command
// is a body that runs its menu. An empty flags field may come before a help text.
// MainMenu is an entry point of the compiled file.
// args: -q menubar.s
// expect:
// expect: File: menubar.s
menu FileMenu()
    "&Open", BegLine()
end
menubar MainMenu()
    "&File", FileMenu()
    "&Edit", FileMenu(), , "Edit things"
end
// expect: Compiling.....
// expect: Writing output to file 'menubar.mac'
// expect hex: menubar.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: menubar.mac ff ff ff ff ff ff 2b 00 00 00 00 00 00 00 00 00
// expect hex: menubar.mac 1a 00 00 00 00 00 67 00 1a 00 00 00 00 00 00 00
// expect hex: menubar.mac 00 00 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00
// expect hex: menubar.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b f7 d0 01 01
// expect hex: menubar.mac 06 00 00 00 00 00 08 46 69 6c 65 4d 65 6e 75 00
// expect hex: menubar.mac 6f 00 00 05 02 01 04 4f 70 65 6e 03 00 ff ff f6
// expect hex: menubar.mac 00 00 97 f6 00 00 97 f7 38 00 02 0c 01 01 00 01
// expect hex: menubar.mac 00 08 4d 61 69 6e 4d 65 6e 75 00 66 65 46 45 00
// expect hex: menubar.mac 00 00 02 01 04 46 69 6c 65 23 01 00 00 00 03 01
// expect hex: menubar.mac 04 45 64 69 74 0b 45 64 69 74 20 74 68 69 6e 67
// expect hex: menubar.mac 73 27 01
