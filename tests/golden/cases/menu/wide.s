// A menu wider than 200 columns draws a note at its keyword; the menu is kept.
// args: -q wide.s
// expect:
// expect: File: wide.s
// expect: Compiling....
menu V()  // expect message 4 at 1: Menu width may exceed screen width
    width = 201
    "x", BegLine()
end
proc Main() V() end
// expect: .
// expect: Writing output to file 'wide.mac'
// expect hex: wide.mac ff ff 51 75 65 6e 7a 7b 30 00 19 00 00 00 ff ff
// expect hex: wide.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: wide.mac 1a 00 00 00 00 00 1d 00 1a 00 00 00 00 00 00 00
// expect hex: wide.mac 00 00 1a 00 01 00 14 00 19 00 01 00 00 00 00 00
// expect hex: wide.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b f7 d0 01 01
// expect hex: wide.mac c9 00 00 00 00 00 01 56 00 00 00 00 05 02 00 01
// expect hex: wide.mac 78 03 00 ff ff f6 00 00 97
