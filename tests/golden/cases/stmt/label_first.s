// A label defined before any goto names it: the backward goto jumps to its known position.
// args: -q label_first.s
// expect:
// expect: File: label_first.s
// expect: Compiling....
// expect: Writing output to file 'label_first.mac'
proc Main()
  integer i
  i = 0
Top:
  i = i + 1
  if i < 3
    goto Top
  endif
end
// expect hex: label_first.mac ffff 5175656e7a 7b30 00
// expect hex: label_first.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: label_first.mac 0000 00000000 1a00 00000000 1600 1a000000 0000 0000 0000
// expect hex: label_first.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: label_first.mac 96 04 00 a4 b4 fc ab fc d6 b4 fc ab fc 9d a6 03
// expect hex: label_first.mac e9 d3 03 d1 f2 97
