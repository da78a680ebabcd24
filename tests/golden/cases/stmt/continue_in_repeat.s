// continue inside a repeat refers to the enclosing while: it jumps to the while's test.
// args: -q continue_in_repeat.s
// expect:
// expect: File: continue_in_repeat.s
// expect: Compiling....
// expect: Writing output to file 'continue_in_repeat.mac'
proc Main()
  integer i
  i = 0
  while i < 5
    i = i + 1
    repeat
      continue
    until i > 2
  endwhile
end
// expect hex: continue_in_repeat.mac ffff 5175656e7a 7b30 00
// expect hex: continue_in_repeat.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: continue_in_repeat.mac 0000 00000000 1a00 00000000 2000 1a000000 0000 0000 0000
// expect hex: continue_in_repeat.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: continue_in_repeat.mac 96 04 00 a4 b4 fc ab fc 9d a6 05 e9 d3 12 ab fc
// expect hex: continue_in_repeat.mac d6 b4 fc d1 f2 ab fc 9d a6 02 ea d3 f7 d1 e8 97
