// Omitted trailing arguments take their defaults: an integer 0 (AbandonEditor), but
// 255 for SubStr's length. SubStr's string result (774, below 1024) is left as the
// command gives it, in the buffer pushed before its arguments.
// args: -q omitted_defaults.s
// expect:
// expect: File: omitted_defaults.s
// expect: Compiling....
string g[5] = "hello"
proc Main()
  AbandonEditor()
  Message(SubStr(g, 2))
end
// expect: Writing output to file 'omitted_defaults.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: omitted_defaults.mac ff ff 51 75 65 6e 7a 7b 30 00 07 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: omitted_defaults.mac 00 00 00 00 00 00 1a 00 00 00 00 00 22 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: omitted_defaults.mac 1a 00 01 00 14 00 07 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// g at 0
// expect hex: omitted_defaults.mac 05 00 68 65 6c 6c 6f
// Main at 7: ENTER 257; AbandonEditor(): LDZERO, PUSHINT, 291
// expect hex: omitted_defaults.mac 96 01 01 a4 9f f8 23
// SubStr(g, 2): LDLOCADDR -257, PUSH, LDGLBADDR 0, PUSHSTR, LDLITBYTE 2, PUSHINT, LDLITINT 255, PUSHINT, 774
// expect hex: omitted_defaults.mac aa ff fe 9d ae 00 00 a1 a6 02 9f a7 ff 00 9f fa 06
// Message (334), RET
// expect hex: omitted_defaults.mac f8 4e 97
