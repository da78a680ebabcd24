// x in 1, 3..5: x is kept in a frame slot; a match leaves the list at once with 1 in the
// accumulator, a range tests both bounds and skips the second when the first fails.
// args: -q in.s
// expect:
// expect: File: in.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
integer x = 4, y
proc Main()
    y = x in 1, 3..5
end
// expect: Writing output to file 'in.mac'
// expect hex: in.mac ffff 5175656e7a 7b30 00 08000000 ffffffff ffffffff ffffffff
// expect hex: in.mac 0000 00000000 1a00 00000000 2800 1a000000 0000 0000 0000
// expect hex: in.mac 1a00 0100 1400 0800 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: in.mac 04000000 00000000
// expect hex: in.mac 960400 ad00 b4fc 9d a5 f1 d212
// expect hex: in.mac abfc 9d a603 e9 db d309
// expect hex: in.mac abfc 9d a605 cd e9 db
// expect hex: in.mac b604 97
