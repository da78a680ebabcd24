// Jump shortening at its edge: the first JF has a displacement of 127 (a body of 125 bytes,
// 25 stores of 5 bytes) and becomes JFS 126; the second has 128 (126 bytes) and stays a
// long JF 128.
// args: -q jump_shortening.s
// expect:
// expect: File: jump_shortening.s
// expect: Compiling....
// expect: Writing output to file 'jump_shortening.mac'
proc Main()
  integer i
  i = 0
  if i
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
  endif
  if i
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 1000
    i = 1000 i = 1000 i = 1000 i = 1000 i = 0 i = 0
  endif
end
// expect hex: jump_shortening.mac ffff 5175656e7a 7b30 00
// expect hex: jump_shortening.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: jump_shortening.mac 0000 00000000 1a00 00000000 0b01 1a000000 0000 0000 0000
// expect hex: jump_shortening.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: jump_shortening.mac 96 04 00 a4 b4 fc ab fc d3 7e a7 e8 03 b4 fc a7
// expect hex: jump_shortening.mac e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8
// expect hex: jump_shortening.mac 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03
// expect hex: jump_shortening.mac b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4
// expect hex: jump_shortening.mac fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc
// expect hex: jump_shortening.mac a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7
// expect hex: jump_shortening.mac e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8
// expect hex: jump_shortening.mac 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03
// expect hex: jump_shortening.mac b4 fc a7 e8 03 b4 fc ab fc d0 80 00 a7 e8 03 b4
// expect hex: jump_shortening.mac fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc
// expect hex: jump_shortening.mac a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7
// expect hex: jump_shortening.mac e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8
// expect hex: jump_shortening.mac 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03
// expect hex: jump_shortening.mac b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4
// expect hex: jump_shortening.mac fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc
// expect hex: jump_shortening.mac a7 e8 03 b4 fc a7 e8 03 b4 fc a7 e8 03 b4 fc a7
// expect hex: jump_shortening.mac e8 03 b4 fc a4 b4 fc a4 b4 fc 97
