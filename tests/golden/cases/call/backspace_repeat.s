// The repeat count of an argument-less command: 3 writes BackSpace (36) three times;
// 100 loops with LOOPCMD back to the command; a variable count adds a JFS over the loop
// for a count of 0; the constant 0 emits nothing.
// args: -q backspace_repeat.s
// expect:
// expect: File: backspace_repeat.s
// expect: Compiling....
proc Main()
  integer n
  n = 2
  BackSpace(3)
  BackSpace(100)
  BackSpace(n)
  BackSpace(0)
end
// expect: Writing output to file 'backspace_repeat.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: backspace_repeat.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: backspace_repeat.mac 00 00 00 00 00 00 1a 00 00 00 00 00 19 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: backspace_repeat.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// ENTER 4; n = 2
// expect hex: backspace_repeat.mac 96 04 00 a6 02 b4 fc
// BackSpace(3)
// expect hex: backspace_repeat.mac 24 24 24
// BackSpace(100): LDLITBYTE 100, PUSH, 36, LOOPCMD -2
// expect hex: backspace_repeat.mac a6 64 9d 24 cc fe
// BackSpace(n): LDLOCINTB -4, JFS +5, PUSH, 36, LOOPCMD -2; RET
// expect hex: backspace_repeat.mac ab fc d3 05 9d 24 cc fe 97
