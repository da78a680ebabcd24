// Write("a"; 5:3) joins, in one 255-character temporary, the text "a", a blank and the
// number 5 formatted with width 3 (PUSHLONG, width, 788), then calls Write (274);
// WriteLine() emits only WriteLine (275).
// args: -q write_format.s
// expect:
// expect: File: write_format.s
// expect: Compiling....
proc Main()
  Write("a"; 5:3)
  WriteLine()
end
// expect: Writing output to file 'write_format.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: write_format.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: write_format.mac 00 00 00 00 00 00 1a 00 00 00 00 00 24 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: write_format.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// ENTER 257; "a"; PUSH, LDLOCADDR -257, SWAP, STSTR 255
// expect hex: write_format.mac 96 01 01 ba 01 00 61 9d aa ff fe cd bc ff
// PUSH, " ", CATSTR 255
// expect hex: write_format.mac 9d ba 01 00 20 be ff
// PUSH, LDLITBYTE 5, PUSHLONG, LDLITBYTE 3, 788, CATSTR 255
// expect hex: write_format.mac 9d a6 05 a0 a6 03 fa 14 be ff
// Write (274), WriteLine (275), RET
// expect hex: write_format.mac f8 12 f8 13 97
