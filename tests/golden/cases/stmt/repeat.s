// repeat s until e: L0: s; e; JF L0.
// args: -q repeat.s
// expect:
// expect: File: repeat.s
// expect: Compiling....
// expect: Writing output to file 'repeat.mac'
proc Main()
  integer i
  i = 0
  repeat
    i = i + 1
  until i > 2
end
// expect hex: repeat.mac ffff 5175656e7a 7b30 00
// expect hex: repeat.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: repeat.mac 0000 00000000 1a00 00000000 1400 1a000000 0000 0000 0000
// expect hex: repeat.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: repeat.mac 96 04 00 a4 b4 fc ab fc d6 b4 fc ab fc 9d a6 02
// expect hex: repeat.mac ea d3 f4 97
