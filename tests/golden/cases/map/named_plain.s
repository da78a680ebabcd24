proc Main()
end
// A map name without an extension gets ".map"; the header names the source.
// args: -q -mlist named_plain.s
// expect:
// expect: File: named_plain.s
// expect: Compiling....
// expect: Writing output to file 'named_plain.mac'
// expect file: list.map
// expect no file: named_plain.map
// Main at 0, publics 26 at 0, code 1 (RET) at 26
// expect hex: named_plain.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff
// expect hex: named_plain.mac ff ff ff ff ff ff ff ff 00 00 00 00 00 00 1a 00 00 00
// expect hex: named_plain.mac 00 00 01 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: named_plain.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08
// expect hex: named_plain.mac 2b 2b 6d 61 69 6e 2b 2b 97
