// Routines of a dll block pass by the block's modes: integer PUSHLONG, string with the
// modifier strptr INC INC PUSHLONG, var string as strref (address by PUSHLONG, capacity
// by PUSHINT), var integer PUSHLONG; calls are PREPBIN ... CALLBIN with the routine's
// 5-byte slot; a pascal routine's slot byte is 0, the others' 32.
// args: -q dll_routines.s
// expect:
// expect: File: dll_routines.s
// expect: Compiling....
dll "lib"
  proc F(integer a, string s : strptr, var string v) : "ENTRY"
  proc pascal G(var integer n)
end
proc Main()
  string t[3]
  integer k
  t = "ab"
  F(1, "x", t)
  G(k)
end
// expect: Writing output to file 'dll_routines.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: dll_routines.mac ff ff 51 75 65 6e 7a 7b 30 00 1b 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: dll_routines.mac 00 00 00 00 00 00 1a 00 00 00 00 00 49 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: dll_routines.mac 1a 00 01 00 14 00 1b 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// the dll descriptor at 0: 128 and the library name's offset, F's slot, G's slot
// expect hex: dll_routines.mac 80 0f 00 00 00 20 13 00 00 00 00 19 00 00 00
// "lib", "ENTRY", "G"
// expect hex: dll_routines.mac 6c 69 62 00 45 4e 54 52 59 00 47 00
// Main at 27: ENTER 9, CLRLOCSTR -5, t = "ab"
// expect hex: dll_routines.mac 96 09 00 92 fb ff aa fb ff 9d ba 02 00 61 62 bc 03
// F(1, "x", t): PREPBIN, LDONE, PUSHLONG, LDLITSTR "x", INC, INC, PUSHLONG, LDLOCADDR -5, PUSHLONG, LDLITBYTE 3, PUSHINT, CALLBIN 5
// expect hex: dll_routines.mac 9b a5 a0 ba 01 00 78 d6 d6 a0 aa fb ff a0 a6 03 9f 93 05 00
// G(k): PREPBIN, LDLOCADDR -9, PUSHLONG, CALLBIN 10; RET
// expect hex: dll_routines.mac 9b aa f7 ff a0 93 0a 00 97
