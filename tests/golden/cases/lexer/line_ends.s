// CR LF, CR alone and LF alone each end one line, LF followed by CR ends two; tabs,
// form feeds and Ctrl-Z are blanks that count one column each.
// args: -q line_ends.s
// expect:
// expect: File: line_ends.s
// expect: Compiling...
// expect message 2 at 16,9: 'a' is assigned a value but never used
// expect message 2 at 17,9: 'b' is assigned a value but never used
// expect message 2 at 19,9: 'c' is assigned a value but never used
// expect message 2 at 20,11: 'd' is assigned a value but never used
// expect message 2 at 21,13: 'e' is assigned a value but never used
// expect: Writing output to file 'line_ends.mac'
// expect hex: line_ends.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: line_ends.mac 0000 00000000 0400 00000000 1400 04000000 0000 0000 0000
// expect hex: line_ends.mac 04000000 0000000000000000000000000000000000000000
integer ainteger b
integer c
integer	d
		integer e
