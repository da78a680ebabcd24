// The while procedure: both jumps are emitted long and shortened; the JF lands on the RET
// (23 before shortening, 21 after), the JMPS goes back 14 bytes to the loop top.
// args: -q while_image.s
// expect:
// expect: File: while_image.s
// expect: Compiling....
// expect: Writing output to file 'while_image.mac'
proc Main() integer i i = 0 while i < 3 i = i + 1 endwhile end
// expect hex: while_image.mac ffff 5175656e7a 7b30 00
// expect hex: while_image.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: while_image.mac 0000 00000000 1a00 00000000 1600 1a000000 0000 0000 0000
// expect hex: while_image.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: while_image.mac 96 04 00 a4 b4 fc ab fc 9d a6 03 e9 d3 08 ab fc
// expect hex: while_image.mac d6 b4 fc d1 f2 97
