integer g
// The one-global example: the debugger block after the 4-byte code image holds the header
// (kind 4), the counts 0, 0, 1, 0, 1 (no procedure, no local, one global, no line, one
// file), the file record (number 1, 2000-01-01 00:00:00 as DOS date 0x2821 and time 0, the
// name) and the global's record (file 1, address 0, type 0x12, size 0, g); the closing
// record is not written.
// args: -q -v one_global.s
// expect:
// expect: File: one_global.s
// expect: Compiling...
// expect message 2 at 1,9: 'g' is assigned a value but never used
// expect: Writing output to file 'one_global.mac'
// header: no entry points, publics 4 at 0, code 4 at 4; the empty publics area; g
// expect hex: one_global.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: one_global.mac ff ff ff ff ff ff ff ff 00 00 00 00 00 00 04 00 00 00
// expect hex: one_global.mac 00 00 04 00 04 00 00 00 00 00 00 00 00 00
// expect hex: one_global.mac 04 00 00 00 00 00 00 00
// the debugger block: its header, then the records
// expect hex: one_global.mac ff ff 51 75 65 6e 7a 7b 30 04 00 00 00 00 00 00 00 00
// expect hex: one_global.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: one_global.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// record "   0   0   1   0   1"
// expect hex: one_global.mac 14 20 20 20 30 20 20 20 30 20 20 20 31 20 20 20 30 20 20 20 31
// record "   12821   0one_global.s"
// expect hex: one_global.mac 18 20 20 20 31 32 38 32 31 20 20 20 30 6f 6e 65 5f 67 6c 6f 62 61 6c 2e 73
// record " 1       0  12   0g"
// expect hex: one_global.mac 13 20 31 20 20 20 20 20 20 20 30 20 20 31 32 20 20 20 30 67
