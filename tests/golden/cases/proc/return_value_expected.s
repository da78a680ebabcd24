// An integer procedure whose return stands inside an if can reach its end without a
// value: warning 104 where end stands. The if's jump to the end is moved back onto the
// final RET, which is not doubled; the output is still written.
// args: -q return_value_expected.s
// expect:
// expect: File: return_value_expected.s
// expect: Compiling....
integer x
integer proc F()
  if x
    return(1)
  endif
end // expect message 104 at 1: Return value expected
proc Main()
  x = F()
end
// expect: .
// expect: Writing output to file 'return_value_expected.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: return_value_expected.mac ff ff 51 75 65 6e 7a 7b 30 00 0a 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: return_value_expected.mac 00 00 00 00 00 00 1a 00 00 00 00 00 10 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: return_value_expected.mac 1a 00 01 00 14 00 0a 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// x at 0
// expect hex: return_value_expected.mac 00 00 00 00
// F at 4: LDGLBINTB 0, JFS +2 (onto the RET), LDONE, RET
// expect hex: return_value_expected.mac ad 00 d3 02 a5 97
// Main at 10: CALL 4, STGLBINTB 0, RET
// expect hex: return_value_expected.mac 99 04 00 b6 00 97
// expect exit: 1
