// A body without locals or temporaries loses its ENTER (Name); a body that needs the
// 255-character result buffer of a string procedure keeps ENTER 257 (Main), and the
// buffer at -257 is pushed before the call and filled by STSTR 255 after it.
// args: -q enter_kept.s
// expect:
// expect: File: enter_kept.s
// expect: Compiling.....
string proc Name()
  return("ab")
end
proc Main()
  Message(Name())
end
// expect: Writing output to file 'enter_kept.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: enter_kept.mac ff ff 51 75 65 6e 7a 7b 30 00 06 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: enter_kept.mac 00 00 00 00 00 00 1a 00 00 00 00 00 15 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: enter_kept.mac 1a 00 01 00 14 00 06 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Name at 0: LDLITSTR "ab", RET
// expect hex: enter_kept.mac ba 02 00 61 62 97
// Main at 6: ENTER 257, LDLOCADDR -257, PUSH, CALL 0, STSTR 255, Message (334), RET
// expect hex: enter_kept.mac 96 01 01 aa ff fe 9d 99 00 00 bc ff f8 4e 97
