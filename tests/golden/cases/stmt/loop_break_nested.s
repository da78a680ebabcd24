// The flag a loop tests is not kept per loop level: a break that leaves an inner while is
// enough to keep the outer loop from its note. The jumps that landed on the JMP back of the
// loop (the while's exit and its break) are threaded to the loop top.
// args: -q loop_break_nested.s
// expect:
// expect: File: loop_break_nested.s
// expect: Compiling....
// expect: Writing output to file 'loop_break_nested.mac'
proc Main()
  integer i
  i = 0
  loop
    while i < 3
      i = i + 1
      break
    endwhile
  endloop
end
// expect hex: loop_break_nested.mac ffff 5175656e7a 7b30 00
// expect hex: loop_break_nested.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: loop_break_nested.mac 0000 00000000 1a00 00000000 1a00 1a000000 0000 0000 0000
// expect hex: loop_break_nested.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: loop_break_nested.mac 96 04 00 a4 b4 fc ab fc 9d a6 03 e9 d3 f9 ab fc
// expect hex: loop_break_nested.mac d6 b4 fc d1 f2 d1 f0 d1 ee 97
