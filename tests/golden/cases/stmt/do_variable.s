// do c times with a variable count: the body is skipped unless 0 < count
// (PUSH; LDZERO; SWAP; LT; JF past the loop).
// args: -q do_variable.s
// expect:
// expect: File: do_variable.s
// expect: Compiling....
// expect: Writing output to file 'do_variable.mac'
proc Main()
  integer n, c
  c = 3
  n = 0
  do c times
    n = n + 1
  enddo
end
// expect hex: do_variable.mac ffff 5175656e7a 7b30 00
// expect hex: do_variable.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: do_variable.mac 0000 00000000 1a00 00000000 2100 1a000000 0000 0000 0000
// expect hex: do_variable.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: do_variable.mac 96 0c 00 a6 03 b4 f8 a4 b4 fc ab f8 b4 f4 9d a4
// expect hex: do_variable.mac cd e9 d3 0d ab fc d6 b4 fc ab f4 d7 b4 f4 d2 f5
// expect hex: do_variable.mac 97
