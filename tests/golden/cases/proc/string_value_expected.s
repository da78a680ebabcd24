// A string procedure that can reach its end without a value returns an empty string:
// after the warning the epilogue loads an empty literal before its RET, and the if's
// jump lands on that literal.
// args: -q string_value_expected.s
// expect:
// expect: File: string_value_expected.s
// expect: Compiling....
integer x
string proc S()
  if x
    return("ab")
  endif
end // expect message 104 at 1: Return value expected
proc Main()
  Message(S())
end
// expect: .
// expect: Writing output to file 'string_value_expected.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: string_value_expected.mac ff ff 51 75 65 6e 7a 7b 30 00 12 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: string_value_expected.mac 00 00 00 00 00 00 1a 00 00 00 00 00 21 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: string_value_expected.mac 1a 00 01 00 14 00 12 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// x at 0
// expect hex: string_value_expected.mac 00 00 00 00
// S at 4: LDGLBINTB 0, JFS +7, LDLITSTR "ab", RET, LDLITSTR "", RET
// expect hex: string_value_expected.mac ad 00 d3 07 ba 02 00 61 62 97 ba 00 00 97
// Main at 18: ENTER 257, LDLOCADDR -257, PUSH, CALL 4, STSTR 255, Message, RET
// expect hex: string_value_expected.mac 96 01 01 aa ff fe 9d 99 04 00 bc ff f8 4e 97
// expect exit: 1
