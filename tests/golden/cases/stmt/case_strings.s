// case on a string: the values compare with SEQ and, for a range, SLT; a one-character
// value (a character inside a body) is turned back into a one-character string literal.
// args: -q case_strings.s
// expect:
// expect: File: case_strings.s
// expect: Compiling....
// expect: Writing output to file 'case_strings.mac'
proc Main()
  string s[10] = "abc"
  case s
    when "abc", "x"
      halt
    when "b".."d"
      halt
  endcase
end
// expect hex: case_strings.mac ffff 5175656e7a 7b30 00
// expect hex: case_strings.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: case_strings.mac 0000 00000000 1a00 00000000 4000 1a000000 0000 0000 0000
// expect hex: case_strings.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: case_strings.mac 96 0c 00 aa f4 ff 9d ba 03 00 61 62 63 bc 0a aa
// expect hex: case_strings.mac f4 ff 9d cb ba 03 00 61 62 63 f3 d2 09 cb ba 01
// expect hex: case_strings.mac 00 78 f3 d3 05 9c 98 d1 17 cb ba 01 00 62 ed d2
// expect hex: case_strings.mac 0e cb ba 01 00 64 cd ed d2 05 9c 98 d1 02 9c 97
