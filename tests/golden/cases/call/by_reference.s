// A var integer argument passes the variable's address (and counts as an assignment);
// the callee stores through its slot with STIND. A var string argument of a command in
// mode strref passes the address by PUSHLONG and the capacity, a literal, by PUSHINT.
// args: -q by_reference.s
// expect:
// expect: File: by_reference.s
// expect: Compiling.....
proc Bump(var integer x)
  x = x + 1
end
proc Main()
  integer n, h
  string s[10]
  Bump(n)
  h = 1
  s = ""
  fRead(h, s, n)
end
// expect: Writing output to file 'by_reference.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: by_reference.mac ff ff 51 75 65 6e 7a 7b 30 00 0c 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: by_reference.mac 00 00 00 00 00 00 1a 00 00 00 00 00 35 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: by_reference.mac 1a 00 01 00 14 00 0c 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Bump at 0: ENTERARGS 4; LDLOCINTB 12, PUSH, LDLOCINTB 12, LDIND, INC, STIND; RET
// expect hex: by_reference.mac 95 04 00 ab 0c 9d ab 0c b2 d6 b9 97
// Main at 12: ENTER 20, CLRLOCSTR -20
// expect hex: by_reference.mac 96 14 00 92 ec ff
// Bump(n): LDLOCADDR -4, PUSH, CALL 0
// expect hex: by_reference.mac aa fc ff 9d 99 00 00
// h = 1; s = ""
// expect hex: by_reference.mac a5 b4 f8 aa ec ff 9d ba 00 00 bc 0a
// fRead(h, s, n): LDLOCINTB -8, PUSHINT, LDLOCADDR -20, PUSHLONG, LDLITBYTE 10, PUSHINT, LDLOCINTB -4, PUSHINT, 359; RET
// expect hex: by_reference.mac ab f8 9f aa ec ff a0 a6 0a 9f ab fc 9f f8 67 97
