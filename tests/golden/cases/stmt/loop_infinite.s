// A loop whose body never breaks, jumps away, halts or returns gets a note at the loop
// keyword; the code is written all the same.
// args: -q loop_infinite.s
// expect:
// expect: File: loop_infinite.s
// expect: Compiling....
proc Main()
  integer i
  i = 0
  loop                  // expect message 3 at 3: Possibly infinite loop
    i = i + 1
  endloop
end
// expect: Writing output to file 'loop_infinite.mac'
// expect hex: loop_infinite.mac ffff 5175656e7a 7b30 00
// expect hex: loop_infinite.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: loop_infinite.mac 0000 00000000 1a00 00000000 0e00 1a000000 0000 0000 0000
// expect hex: loop_infinite.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: loop_infinite.mac 96 04 00 a4 b4 fc ab fc d6 b4 fc d1 fa 97
