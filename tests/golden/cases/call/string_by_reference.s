// A string passed by reference counts as assigned, as an integer does: the callee fills
// it. s is given its value only by Fill's var string parameter and a only by Read, and
// both are then read: no "declared but not defined", no "used before initialization".
// args: -q string_by_reference.s
// expect:
// expect: File: string_by_reference.s
// expect: Compiling.....
proc Fill(var string t)
  t = "x"
end
proc Main()
  string s[10], a[8]
  Fill(s)
  Read(a)
  Message(s; a)
end
// expect: Writing output to file 'string_by_reference.mac'
// expect hex: string_by_reference.mac ffff 5175656e7a 7b30 00
// expect hex: string_by_reference.mac 0d000000 ffffffff ffffffff ffffffff
// expect hex: string_by_reference.mac 0000 00000000 1a00 00000000 4400 1a000000 0000 0000 0000
// expect hex: string_by_reference.mac 1a00 0100 1400 0d00 0100 00000000000000 08 2b2b6d61696e2b2b
// Fill at 0: ENTERARGS 8; t = "x": LDLOCINTB 16 (the address), PUSH, LDLITBYTE 'x', PUSH,
// LDLOCINTB 12 (the capacity), STCHRIND; RET
// expect hex: string_by_reference.mac 95 08 00 ab 10 9d a6 78 9d ab 0c c0 97
// Main at 13: ENTER 279 (22 bytes of strings, a 255-character temporary); CLRLOCSTR -12, -22
// expect hex: string_by_reference.mac 96 17 01 92 f4 ff 92 ea ff
// Fill(s): LDLOCADDR -12, PUSH, LDLITBYTE 10, PUSH, CALL 0
// expect hex: string_by_reference.mac aa f4 ff 9d a6 0a 9d 99 00 00
// Read(a): LDLOCADDR -22, PUSH, LDLITBYTE 8, PUSH, PUSHZERO (the omitted integer), 1056
// expect hex: string_by_reference.mac aa ea ff 9d a6 08 9d 90 fb 20
// Message(s; a): s joined with a blank and a in the temporary at -279; 334; RET
// expect hex: string_by_reference.mac aa f4 ff 9d aa e9 fe cd bc ff 9d ba 01 00 20 be ff
// expect hex: string_by_reference.mac 9d aa ea ff be ff f8 4e 97
