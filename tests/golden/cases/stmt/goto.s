// goto forward (before the label: a chain, resolved where the label is defined) and
// backward (to the label's known position).
// args: -q goto.s
// expect:
// expect: File: goto.s
// expect: Compiling....
// expect: Writing output to file 'goto.mac'
proc Main()
  integer i
  i = 0
  goto Skip
  i = 1
Skip:
  i = i + 1
  if i < 3
    goto Skip
  endif
end
// expect hex: goto.mac ffff 5175656e7a 7b30 00
// expect hex: goto.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: goto.mac 0000 00000000 1a00 00000000 1b00 1a000000 0000 0000 0000
// expect hex: goto.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: goto.mac 96 04 00 a4 b4 fc d1 04 a5 b4 fc ab fc d6 b4 fc
// expect hex: goto.mac ab fc 9d a6 03 e9 d3 03 d1 f2 97
