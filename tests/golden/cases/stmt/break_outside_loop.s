// break and continue outside every loop: an error at the keyword each; nothing is written.
// args: -q break_outside_loop.s
// expect:
// expect: File: break_outside_loop.s
// expect: Compiling....
proc Main()
  break     // expect message 208 at 3: 'Break' statement only allowed in loops
  continue  // expect message 208 at 3: 'Break' statement only allowed in loops
end
// expect exit: 2
// expect no file: break_outside_loop.mac
