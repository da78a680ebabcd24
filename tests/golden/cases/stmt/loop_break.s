// loop s endloop: L0: s; JMP L0. The break leaves the loop; the JF of the if, which landed
// on the JMP back, is threaded to the loop top. No note: the body leaves the loop.
// args: -q loop_break.s
// expect:
// expect: File: loop_break.s
// expect: Compiling....
// expect: Writing output to file 'loop_break.mac'
proc Main()
  integer i
  i = 0
  loop
    i = i + 1
    if i > 2
      break
    endif
  endloop
end
// expect hex: loop_break.mac ffff 5175656e7a 7b30 00
// expect hex: loop_break.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: loop_break.mac 0000 00000000 1a00 00000000 1800 1a000000 0000 0000 0000
// expect hex: loop_break.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: loop_break.mac 96 04 00 a4 b4 fc ab fc d6 b4 fc ab fc 9d a6 02
// expect hex: loop_break.mac ea d3 f4 d1 03 d1 f0 97
