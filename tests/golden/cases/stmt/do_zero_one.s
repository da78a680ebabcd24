// do 0 times keeps the entry test (PUSH; LDZERO; SWAP; LT; JF past the loop): only a
// constant count above 0 drops it, as do 1 times does. Both counters take the same slot
// (-8), the base being restored after each loop.
// args: -q do_zero_one.s
// expect:
// expect: File: do_zero_one.s
// expect: Compiling....
// expect: Writing output to file 'do_zero_one.mac'
proc Main()
  integer n
  n = 0
  do 0 times
    n = n + 1
  enddo
  do 1 times
    n = n + 1
  enddo
end
// expect hex: do_zero_one.mac ffff 5175656e7a 7b30 00
// expect hex: do_zero_one.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: do_zero_one.mac 0000 00000000 1a00 00000000 2b00 1a000000 0000 0000 0000
// expect hex: do_zero_one.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: do_zero_one.mac 96 08 00 a4 b4 fc
// expect hex: do_zero_one.mac a4 b4 f8 9d a4 cd e9 d3 0d ab fc d6 b4 fc ab f8 d7 b4 f8 d2 f5
// expect hex: do_zero_one.mac a5 b4 f8 ab fc d6 b4 fc ab f8 d7 b4 f8 d2 f5
// expect hex: do_zero_one.mac 97
