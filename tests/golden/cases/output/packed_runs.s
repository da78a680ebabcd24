// Packed runs. 20 equal coded bytes are a run of 17 and a run of 3 (units 1 4, 15 15 0,
// 15 1 0). The code table holds the 14 most frequent bytes over both lines (A, then a to
// m), so n is written as the escape unit and its two halves, the three z are one run of
// an escaped byte (15 1 14 7 10), and the final two coded a are two single units.
// args: -q packed_runs.s
// expect:
// expect: File: packed_runs.s
// expect: Compiling...
$ x
$ AAAAAAAAAAAAAAAAAAAA
$ abcdefghijklmnabcdefghijklmnabcdefghijklmnabcdefghijklmnzzzaa
// expect: Writing output to file 'packed_runs.mac'
// expect hex: packed_runs.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: packed_runs.mac 0000 00000000 0400 00000000 0000 04000000 3a00 0100 0000
// expect hex: packed_runs.mac 78
// expect hex: packed_runs.mac 0200 41 6162636465666768696a6b6c6d
// expect hex: packed_runs.mac 41 fff0 01
// expect hex: packed_runs.mac d3 21436587a9cbede6 21436587a9cbede6 21436587a9cbede6 21436587a9cbede6
// expect hex: packed_runs.mac 1f7e1a01
// expect hex: packed_runs.mac 04000000
