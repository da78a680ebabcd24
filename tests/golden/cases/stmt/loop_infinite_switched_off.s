// The note of a loop that never leaves is governed by the warning switch InfiniteLoop.
// args: -q loop_infinite_switched_off.s
// expect:
// expect: File: loop_infinite_switched_off.s
// expect: Compiling....
// expect: Writing output to file 'loop_infinite_switched_off.mac'
#warning InfiniteLoop 0
proc Main()
  integer i
  i = 0
  loop
    i = i + 1
  endloop
end
// expect hex: loop_infinite_switched_off.mac ffff 5175656e7a 7b30 00
// expect hex: loop_infinite_switched_off.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: loop_infinite_switched_off.mac 0000 00000000 1a00 00000000 0e00 1a000000 0000 0000 0000
// expect hex: loop_infinite_switched_off.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: loop_infinite_switched_off.mac 96 04 00 a4 b4 fc ab fc d6 b4 fc d1 fa 97
