// Literals take their shortest load; adding or subtracting 0 or 1, comparing with 0 and a
// doubled "~" need no push; a comparison result stored in an integer is made 0 or 1.
// args: -q peepholes.s
// expect:
// expect: File: peepholes.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
integer x, y
proc Main()
    x = 1
    y = x + 1
    y = x - 0
    y = x == 0
    y = x <> 0
    y = ~~x
    y = -128
    y = 128
    y = -32768
    y = 32768
end
// expect: Writing output to file 'peepholes.mac'
// expect hex: peepholes.mac ffff 5175656e7a 7b30 00 08000000 ffffffff ffffffff ffffffff
// expect hex: peepholes.mac 0000 00000000 1a00 00000000 3900 1a000000 0000 0000 0000
// expect hex: peepholes.mac 1a00 0100 1400 0800 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: peepholes.mac 00000000 00000000
// expect hex: peepholes.mac a5 b600          ad00 d6 b604   ad00 b604   ad00 db d8 b604
// expect hex: peepholes.mac ad00 d8 b604     ad00 b604      a680 b604   a78000 b604
// expect hex: peepholes.mac a70080 b604      a800800000 b604  97
