// "and" jumps over its right operand when the left one is false; iif jumps around its two
// values. The body's jumps are shortened once it is compiled.
// args: -q conditions.s
// expect:
// expect: File: conditions.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
integer x = 2, y
proc Main()
    y = x > 1 and x < 9
    y = iif(x, 10, 20)
end
// expect: Writing output to file 'conditions.mac'
// expect hex: conditions.mac ffff 5175656e7a 7b30 00 08000000 ffffffff ffffffff ffffffff
// expect hex: conditions.mac 0000 00000000 1a00 00000000 2400 1a000000 0000 0000 0000
// expect hex: conditions.mac 1a00 0100 1400 0800 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: conditions.mac 02000000 00000000
// expect hex: conditions.mac ad00 9d a5 ea d307 ad00 9d a609 e9 b604
// expect hex: conditions.mac ad00 d305 a60a d103 a614 b604
// expect hex: conditions.mac 97
