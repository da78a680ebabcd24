// do 5 times: a constant count above 0 needs no entry test. The counter lives in a hidden
// 4-byte slot below the locals (-8), so ENTER reserves 8 bytes.
// args: -q do_constant.s
// expect:
// expect: File: do_constant.s
// expect: Compiling....
// expect: Writing output to file 'do_constant.mac'
proc Main()
  integer n
  n = 0
  do 5 times
    n = n + 1
  enddo
end
// expect hex: do_constant.mac ffff 5175656e7a 7b30 00
// expect hex: do_constant.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: do_constant.mac 0000 00000000 1a00 00000000 1700 1a000000 0000 0000 0000
// expect hex: do_constant.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: do_constant.mac 96 08 00 a4 b4 fc a6 05 b4 f8 ab fc d6 b4 fc ab
// expect hex: do_constant.mac f8 d7 b4 f8 d2 f5 97
