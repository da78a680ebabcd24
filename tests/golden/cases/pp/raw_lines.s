// The first "$" line is stored as it is, later ones in packed form (one entry "aaaa":
// count 1, the code table "a" and 13 zeros, then the units 0 4, a run 15 2 0, padding).
// args: -q raw_lines.s
// expect:
// expect: File: raw_lines.s
// expect: Compiling...
$ first
$ aaaa
// expect: Writing output to file 'raw_lines.mac'
// The raw text is 5 + 19 bytes (offset 44), the first line 5 (offset 46).
// expect hex: raw_lines.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: raw_lines.mac 0000 00000000 0400 00000000 0000 04000000 1800 0500 0000
// expect hex: raw_lines.mac 6669727374
// expect hex: raw_lines.mac 0100 61 00000000000000000000000000 402f00
// expect hex: raw_lines.mac 04000000
