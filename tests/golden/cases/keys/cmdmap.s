// A command map: a handler, the flags, the cell of a key definition compiled after it, entries by the value rule, and the record after the bodies.
// args: -q cmdmap.s
// expect:
// expect: File: cmdmap.s
forward keydef Keys
proc Foo()
    BegLine()
end
cmdmap Map
    flags = 5
    default = Foo()
    keydef = Keys
[BegLine]  EndLine()
[EndLine]  Foo()
[DelChar]  BegLine() EndLine()
end Map
keydef Keys
<F1> BegLine()
end
// expect: Compiling......
// expect message 1 at 9,8: 'Map' declared but never used
// expect: Writing output to file 'cmdmap.mac'
// header: key data 23 bytes at 0, publics 26 at 23, code 36 at 49
// expect hex: cmdmap.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: cmdmap.mac ff ff ff ff ff ff ff ff 17 00 00 00 00 00 1a 00 17 00
// expect hex: cmdmap.mac 00 00 24 00 31 00 00 00 00 00 00 00 00 00
// key data: the empty top-level table, then Keys at 10 with F1 BegLine (3)
// expect hex: cmdmap.mac 02 00 08 00 00 00 00 00 00 00
// expect hex: cmdmap.mac 0d 80 00 00 00 01 00 70 10 03 00 00 00
// expect hex: cmdmap.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: cmdmap.mac 2b 2b 6d 61 69 6e 2b 2b
// code: Foo; the default handler (CALL Foo, RET); the cell holding Keys' offset 10;
// the DelChar body; the record at 11: 3 entries, default at 2, four handlers absent,
// flags 5, the cell at 6, the commands BegLine EndLine DelChar, their values EndLine,
// Foo + 256 and the body at 8 + 256
// expect hex: cmdmap.mac 03 97 99 00 00 97 0a 00 03 20 97
// expect hex: cmdmap.mac 03 00 02 00 ff ff ff ff ff ff ff ff 05 00 06 00
// expect hex: cmdmap.mac 03 20 15 20 00 00 01 08 01
