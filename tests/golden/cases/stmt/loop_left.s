// A loop left by halt, by goto or by return draws no "Possibly infinite loop": each of
// them leaves the loop as break does. (Stop: HALT; JMPS back; RET. Main: CALL Stop; a
// loop whose goto leaves it for "out" just after its JMPS back; a loop holding RET.)
// args: -q loop_left.s
// expect:
// expect: File: loop_left.s
// expect: Compiling.....
// expect: Writing output to file 'loop_left.mac'
proc Stop()
  loop
    halt
  endloop
end
proc Main()
  Stop()
  loop
    goto out
  endloop
out:
  loop
    return()
  endloop
end
// expect hex: loop_left.mac ffff 5175656e7a 7b30 00
// expect hex: loop_left.mac 04000000 ffffffff ffffffff ffffffff
// expect hex: loop_left.mac 0000 00000000 1a00 00000000 0f00 1a000000 0000 0000 0000
// expect hex: loop_left.mac 1a00 0100 1400 0400 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: loop_left.mac 98 d1 fe 97
// expect hex: loop_left.mac 99 00 00 d1 03 d1 fd 97 d1 fe 97
