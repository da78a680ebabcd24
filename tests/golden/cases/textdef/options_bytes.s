// The header of a help definition with every option it takes.
// args: -q options_bytes.s
// expect:
// expect: File: options_bytes.s
helpdef H
    title = "Keys"
    width = 30
    x = 4
    y = -1
    height = 2
    "aaaa"
end
proc Main() QuickHelp(H) end
// expect: Compiling.....
// expect: Writing output to file 'options_bytes.mac'
// H at 0: 0, flags 0, height 2, width 30, 0, x 4, y -1, the title; the one line aaaa is
// a run of four copies of code 0.
// expect hex: options_bytes.mac ff ff 51 75 65 6e 7a 7b 30 00 22 00 00 00 ff ff
// expect hex: options_bytes.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: options_bytes.mac 1a 00 00 00 00 00 29 00 1a 00 00 00 00 00 00 00
// expect hex: options_bytes.mac 00 00 1a 00 01 00 14 00 22 00 01 00 00 00 00 00
// expect hex: options_bytes.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 00 00 00 02
// expect hex: options_bytes.mac 1e 00 04 00 ff ff 04 4b 65 79 73 01 00 61 00 00
// expect hex: options_bytes.mac 00 00 00 00 00 00 00 00 00 00 00 40 2f 00 a7 00
// expect hex: options_bytes.mac 00 9f f8 5d 97
