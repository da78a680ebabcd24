// Data and help definitions store their lines as packed text at their address. An empty
// data definition stores nothing. A help definition without options gets flags 0xC0 (no x,
// no y), its line count as height and its longest line as width, and an empty title.
// args: -q lines.s
// expect:
// expect: File: lines.s
datadef Empty
end
datadef D
    "abc"
    "a" + "bc"
end D
helpdef H
    "12345678901234567890"
    ""
    "x"
end
proc Main()
    InsertData(D)
    QuickHelp(H)
    InsertData(Empty)
end
// expect: Compiling.......
// expect: Writing output to file 'lines.mac'
// D at 0: two entries, the code table a b c (the rest 0), the units 0 3 0 1 2 0 3 0 1 2.
// H at 0x15: the header, the title length 0, then three entries: the digits have codes 0-9
// in order of value (each occurs twice), x code 10.
// expect hex: lines.mac ff ff 51 75 65 6e 7a 7b 30 00 3e 00 00 00 ff ff
// expect hex: lines.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: lines.mac 1a 00 00 00 00 00 51 00 1a 00 00 00 00 00 00 00
// expect hex: lines.mac 00 00 1a 00 01 00 14 00 3e 00 01 00 00 00 00 00
// expect hex: lines.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 02 00 61 62
// expect hex: lines.mac 63 00 00 00 00 00 00 00 00 00 00 00 30 10 02 03
// expect hex: lines.mac 21 00 c0 00 03 14 00 00 00 00 00 00 03 00 30 31
// expect hex: lines.mac 32 33 34 35 36 37 38 39 78 00 00 00 41 21 43 65
// expect hex: lines.mac 87 09 21 43 65 87 09 00 10 0a a7 00 00 9f f8 2d
// expect hex: lines.mac a7 15 00 9f f8 5d a7 00 00 9f f8 2d 97
