// The first "$" line is stored as it is; the later ones are packed. The single entry abc
// gets a, b and c as codes 0, 1 and 2 (equal counts go to the lower byte), the other
// eleven places 0, then the units 0 3 (its length) 0 1 2 and a padding unit.
// args: -q packed_abc.s
// expect:
// expect: File: packed_abc.s
// expect: Compiling...
$ first
$ abc
// expect: Writing output to file 'packed_abc.mac'
// expect hex: packed_abc.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: packed_abc.mac 0000 00000000 0400 00000000 0000 04000000 1800 0500 0000
// expect hex: packed_abc.mac 6669727374
// expect hex: packed_abc.mac 0100 616263 0000000000000000000000 301002
// expect hex: packed_abc.mac 04000000
