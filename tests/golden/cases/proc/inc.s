// An integer procedure returning its parameter plus one: ENTERARGS 4, the parameter at
// +12, the addition of 1 folded into INC, RET; the empty ENTER goes and no second RET
// is added. Main passes the constant 1 with PUSHONE and calls Inc at offset 0.
// args: -q inc.s
// expect:
// expect: File: inc.s
// expect: Compiling.....
integer proc Inc(integer a)
  return(a + 1)
end
proc Main()
  Inc(1)
end
// expect: Writing output to file 'inc.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: inc.mac ff ff 51 75 65 6e 7a 7b 30 00 07 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: inc.mac 00 00 00 00 00 00 1a 00 00 00 00 00 0c 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: inc.mac 1a 00 01 00 14 00 07 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Inc at 0: ENTERARGS 4, LDLOCINTB 12, INC, RET
// expect hex: inc.mac 95 04 00 ab 0c d6 97
// Main at 7: PUSHONE, CALL 0, RET
// expect hex: inc.mac 91 99 00 00 97
