// A local read before anything was assigned to it draws a warning at each read that the
// compiler meets first, here the loop test and the right side of the loop's assignment.
// args: -q used_before_init.s
// expect:
// expect: File: used_before_init.s
// expect: Compiling....
proc Main()
  integer i
  while i < 3  // expect message 101 at 9: Variable 'i' possibly used before initialization
    i = i + 1  // expect message 101 at 9: Variable 'i' possibly used before initialization
  endwhile
end
// expect: Writing output to file 'used_before_init.mac'
// expect exit: 1
// expect hex: used_before_init.mac ffff 5175656e7a 7b30 00 00000000 ffffffff ffffffff ffffffff
// expect hex: used_before_init.mac 0000 00000000 1a00 00000000 1300 1a000000 0000 0000 0000
// expect hex: used_before_init.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: used_before_init.mac 960400 abfc 9d a603 e9 d308 abfc d6 b4fc d1f2 97
