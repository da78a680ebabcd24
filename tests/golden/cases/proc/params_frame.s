// The frame of proc P(integer a, var string s, integer b): b at +12, s's capacity at +16
// and its address at +20, a at +24; 16 parameter bytes (ENTERARGS 16); the caller
// pushes 1, then t's address and capacity, then 2.
// args: -q params_frame.s
// expect:
// expect: File: params_frame.s
// expect: Compiling.....
proc P(integer a, var string s, integer b)
  b = a + b
  s = "x"
end
proc Main()
  string t[5]
  t = "ab"
  P(1, t, 2)
end
// expect: Writing output to file 'params_frame.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: params_frame.mac ff ff 51 75 65 6e 7a 7b 30 00 15 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: params_frame.mac 00 00 00 00 00 00 1a 00 00 00 00 00 35 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: params_frame.mac 1a 00 01 00 14 00 15 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// P at 0: ENTERARGS 16
// expect hex: params_frame.mac 95 10 00
// b = a + b: LDLOCINTB 24, PUSH, LDLOCINTB 12, ADD, STLOCINTB 12
// expect hex: params_frame.mac ab 18 9d ab 0c e0 b4 0c
// s = "x": LDLOCINTB 20 (the address), PUSH, LDLITBYTE 'x', PUSH, LDLOCINTB 16 (the capacity), STCHRIND; RET
// expect hex: params_frame.mac ab 14 9d a6 78 9d ab 10 c0 97
// Main at 21: ENTER 7, CLRLOCSTR -7, t = "ab"
// expect hex: params_frame.mac 96 07 00 92 f9 ff aa f9 ff 9d ba 02 00 61 62 bc 05
// P(1, t, 2): PUSHONE, LDLOCADDR -7, PUSH, LDLITBYTE 5, PUSH, LDLITBYTE 2, PUSH, CALL 0; RET
// expect hex: params_frame.mac 91 aa f9 ff 9d a6 05 9d a6 02 9d 99 00 00 97
