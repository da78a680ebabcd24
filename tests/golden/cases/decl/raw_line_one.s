// One "$" line: both raw-text sizes are its length and no packed block follows; the
// character after "$" is dropped.
// args: -q raw_line_one.s
// expect:
// expect: File: raw_line_one.s
// expect: Compiling...
// expect: Writing output to file 'raw_line_one.mac'
$ hello world
// expect hex: raw_line_one.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: raw_line_one.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: raw_line_one.mac 04 00 00 00 00 00 00 00 04 00 00 00 0b 00 0b 00
// expect hex: raw_line_one.mac 00 00 68 65 6c 6c 6f 20 77 6f 72 6c 64 04 00 00
// expect hex: raw_line_one.mac 00
