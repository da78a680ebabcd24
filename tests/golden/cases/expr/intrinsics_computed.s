// Intrinsic forms of values known only when the macro runs: abs emits ABS; length of a
// string variable STRLEN; asc skips the length word (INC, INC) and loads the first
// character (LDCHR); max and min push their first operand; chrset of a variable pushes
// it and converts it with ChrSet (854) into a 32-byte temporary below the locals (-38,
// so ENTER 38); chr(65) is the character constant 65, stored with STCHR; iif jumps over
// its first value and its first value over the second.
// args: -q intrinsics_computed.s
// expect:
// expect: File: intrinsics_computed.s
// expect: Compiling....
// expect: Writing output to file 'intrinsics_computed.mac'
integer x = -3
string s[8] = "abc"
proc Main()
  integer n
  n = abs(x)
  n = length(s)
  n = asc(s)
  n = max(n, x)
  n = min(x, 2)
  s = chrset(s)
  s = chr(65)
  n = iif(n, 1, 2)
end
// The header: Main at 14, code 89 bytes.
// expect hex: intrinsics_computed.mac ffff 5175656e7a 7b30 00
// expect hex: intrinsics_computed.mac 0e000000 ffffffff ffffffff ffffffff
// expect hex: intrinsics_computed.mac 0000 00000000 1a00 00000000 5900 1a000000 0000 0000 0000
// expect hex: intrinsics_computed.mac 1a00 0100 1400 0e00 0100 00000000000000 08 2b2b6d61696e2b2b
// x at 0, s at 4
// expect hex: intrinsics_computed.mac fdffffff 0300 616263 0000000000
// Main: ENTER 38; abs(x): LDGLBINTB 0, ABS; length(s): LDGLBADDR 4, STRLEN
// expect hex: intrinsics_computed.mac 96 26 00 ad 00 d9 b4 fc ae 04 00 b0 b4 fc
// asc(s): LDGLBADDR 4, INC, INC, LDCHR; max(n, x): LDLOCINTB -4, PUSH, LDGLBINTB 0, MAX
// expect hex: intrinsics_computed.mac ae 04 00 d6 d6 af b4 fc ab fc 9d ad 00 d5 b4 fc
// min(x, 2): LDGLBINTB 0, PUSH, LDLITBYTE 2, MIN
// expect hex: intrinsics_computed.mac ad 00 9d a6 02 d4 b4 fc
// s = chrset(s): s's address pushed; s, PUSH, LDLOCADDR -38, SWAP, PUSHSTR, ChrSet; STSTR 8
// expect hex: intrinsics_computed.mac ae 04 00 9d ae 04 00 9d aa da ff cd a1 fa 56 bc 08
// s = chr(65): s's address pushed, LDLITBYTE 65, STCHR 8
// expect hex: intrinsics_computed.mac ae 04 00 9d a6 41 bf 08
// n = iif(n, 1, 2): LDLOCINTB -4, JFS +4, LDONE, JMPS +3, LDLITBYTE 2; STLOCINTB -4; RET
// expect hex: intrinsics_computed.mac ab fc d3 04 a5 d1 03 a6 02 b4 fc 97
