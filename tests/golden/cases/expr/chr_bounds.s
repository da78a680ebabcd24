// chr() of 0 and of 255, the ends of its range, are characters without a message: the
// argument's constant is all the code (LDZERO; LDLITINT 255), passed as a byte (PUSHBYTE)
// to PutChar (command 616: the bytes f9 68).
// args: -q chr_bounds.s
// expect:
// expect: File: chr_bounds.s
// expect: Compiling....
// expect: Writing output to file 'chr_bounds.mac'
proc Main()
  PutChar(chr(0))
  PutChar(chr(255))
end
// expect hex: chr_bounds.mac ffff 5175656e7a 7b30 00
// expect hex: chr_bounds.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: chr_bounds.mac 0000 00000000 1a00 00000000 0b00 1a000000 0000 0000 0000
// expect hex: chr_bounds.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: chr_bounds.mac a4 9e f9 68 a7 ff 00 9e f9 68 97
