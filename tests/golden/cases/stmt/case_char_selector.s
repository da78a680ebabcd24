// case on a character: character values compare as integers (EQ, LT); a one-character
// string variable is compared by its first character (INC; INC; LDCHR); a longer string
// makes the selector's copy a one-character string in a temporary (SWAP; PUSH; LDLOCADDR;
// SWAP; STCHR 1; SWAP) for SEQ.
// args: -q case_char_selector.s
// expect:
// expect: File: case_char_selector.s
// expect: Compiling....
// expect: Writing output to file 'case_char_selector.mac'
proc Main()
  integer c
  string t[1] = "b"
  c = 98
  case chr(c)
    when "a", "bc", t
      halt
    when "x".."z"
      halt
  endcase
end
// expect hex: case_char_selector.mac ffff 5175656e7a 7b30 00
// expect hex: case_char_selector.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: case_char_selector.mac 0000 00000000 1a00 00000000 4b00 1a000000 0000 0000 0000
// expect hex: case_char_selector.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: case_char_selector.mac 96 0a 00 aa f9 ff 9d a6 62 bf 01 a6 62 b4 fc ab
// expect hex: case_char_selector.mac fc 9d cb a6 61 f1 d2 1d cb ba 02 00 62 63 cd 9d
// expect hex: case_char_selector.mac aa f6 ff cd bf 01 cd f3 d2 0b cb aa f9 ff d6 d6
// expect hex: case_char_selector.mac af f1 d3 05 9c 98 d1 13 cb a6 78 e9 d2 0c cb a6
// expect hex: case_char_selector.mac 7a cd e9 d2 05 9c 98 d1 02 9c 97
