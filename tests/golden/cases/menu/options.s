// Menu options and item flags. `command` gives the items without a command EndLine (32);
// `width` is the least width; y = -2 is a position, so only "no x" (0x40) is set;
// `noescape` clears 0x10, `checkboxes` sets 0x200 and widens items by 2; a `history`
// that is no constant is a body (0x02, its offset after the hot keys). A constant flags
// field replaces the default 0x50000; a computed one is a body (0x10000000, offset after
// the flags); Skip takes the hot key away. With `nokeys` there are no key cells.
// args: -q options.s
// expect:
// expect: File: options.s
integer n
menu M()
    command = EndLine()
    width = 10
    y = -2
    noescape
    checkboxes
    history = n
    "&A", , _MF_GRAYED_
    "&B", BegLine(), iif(n, _MF_CHECKED_, _MF_UNCHECKED_)
    "&C", , Skip
end
menu Other()
    nokeys
    "x", BegLine()
end
proc Main()
    M()
    Other()
end
// expect: Compiling......
// expect: Writing output to file 'options.mac'
// expect hex: options.mac ff ff 51 75 65 6e 7a 7b 30 00 61 00 00 00 ff ff
// expect hex: options.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: options.mac 1a 00 00 00 00 00 68 00 1a 00 00 00 00 00 00 00
// expect hex: options.mac 00 00 1a 00 01 00 14 00 61 00 01 00 00 00 00 00
// expect hex: options.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 00 00 00 00
// expect hex: options.mac ad 00 97 ad 00 d3 05 a6 08 d1 02 a4 97 f7 43 03
// expect hex: options.mac 03 0a 00 00 00 fe ff 01 4d 00 61 62 00 04 00 01
// expect hex: options.mac 00 00 02 01 01 41 20 00 ff ff 00 00 00 12 07 00
// expect hex: options.mac 01 01 42 03 00 ff ff 00 00 10 02 00 01 43 20 00
// expect hex: options.mac ff ff f7 d0 00 01 03 00 00 00 00 00 05 4f 74 68
// expect hex: options.mac 65 72 00 00 00 00 05 02 00 01 78 03 00 f6 11 00
// expect hex: options.mac f6 46 00 97
