// A second "$" line goes into the packed block: "aaaa" is one entry, its length (units 0
// and 4) and a run of four copies of code 0.
// args: -q raw_line_two.s
// expect:
// expect: File: raw_line_two.s
// expect: Compiling...
// expect: Writing output to file 'raw_line_two.mac'
$ one
$ aaaa
// expect hex: raw_line_two.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: raw_line_two.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: raw_line_two.mac 04 00 00 00 00 00 00 00 04 00 00 00 16 00 03 00
// expect hex: raw_line_two.mac 00 00 6f 6e 65 01 00 61 00 00 00 00 00 00 00 00
// expect hex: raw_line_two.mac 00 00 00 00 00 40 2f 00 04 00 00 00
