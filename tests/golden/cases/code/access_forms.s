// Variables are reached by the short forms while the offset fits one byte: a global at
// 255 by LDGLBINTB/STGLBINTB, one at 259 by the 2-byte forms; a local at -128 by
// LDLOCINTB/STLOCINTB, one at -132 by the 2-byte forms. Commands above 255 take a prefix:
// 260 is 248 4, 1402 is 252 122; BegLine (3) is one byte.
// args: -q access_forms.s
// expect:
// expect: File: access_forms.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
#warning DeclaredButNeverUsed 0
string pad[253]
integer a, b
proc Main()
  string t[122]
  integer i, j
  a = b
  b = a
  i = j
  j = i
  BegLine()
  ClearUndoRedoList()
  MouseStatus()
end
// expect message 101 at 18,7: Variable 'j' possibly used before initialization
// expect: Writing output to file 'access_forms.mac'
// expect exit: 1
// expect hex: access_forms.mac ffff 5175656e7a 7b30 00 07010000 ffffffff ffffffff ffffffff
// expect hex: access_forms.mac 0000 00000000 1a00 00000000 2701 1a000000 0000 0000 0000
// expect hex: access_forms.mac 1a00 0100 1400 0701 01 0000000000000000 08 2b2b6d61696e2b2b
// pad: its length word and 253 zero bytes; a at 0xff, b at 0x103
// expect hex: access_forms.mac 0000
// expect hex: access_forms.mac 00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000
// expect hex: access_forms.mac 00000000 00000000
// Main at 0x107: ENTER 132, CLRLOCSTR -124
// expect hex: access_forms.mac 968400 9284ff
// a = b; b = a
// expect hex: access_forms.mac ac0301 b6ff  adff b50301
// i = j; j = i
// expect hex: access_forms.mac a97cff b480  ab80 b37cff
// BegLine, ClearUndoRedoList, MouseStatus, RET
// expect hex: access_forms.mac 03 f804 fc7a 97
