// Usage findings: a name never mentioned is declared but never used, one only given a
// value (a global from its declaration, a local by assignment or initializer) is
// assigned but never used. Locals are reported when their procedure ends, globals at
// the end, each in declaration order at its declaration. A local hides the global of
// the same name, and the same local name in two procedures is no duplicate.
// args: -q findings.s
// expect:
// expect: File: findings.s
// expect: Compiling....
integer g, unused_int
register r
string gs[4] = "ab"
proc P()
  integer g, never, stored
  g = 1
  stored = g
end
// expect message 1 at 14,14: 'never' declared but never used
// expect message 2 at 14,21: 'stored' is assigned a value but never used
// expect: .
proc Q()
  integer g = 2
end
// expect message 2 at 22,11: 'g' is assigned a value but never used
// expect: .
proc Main() P() g = g + 1 end
// expect message 2 at 10,12: 'unused_int' is assigned a value but never used
// expect message 1 at 11,10: 'r' declared but never used
// expect message 2 at 12,8: 'gs' is assigned a value but never used
// expect message 1 at 21,6: 'Q' declared but never used
// expect: Writing output to file 'findings.mac'
// expect hex: findings.mac ffff 5175656e7a 7b30 00 49000000 ffffffff ffffffff ffffffff
// expect hex: findings.mac 0000 00000000 1a00 00000000 5200 1a000000 0000 0000 0000
// expect hex: findings.mac 1a00 0100 1400 4900 01 0000000000000000 08 2b2b6d61696e2b2b
// g, unused_int and r: 48 zero bytes
// expect hex: findings.mac 00000000000000000000000000000000 00000000000000000000000000000000
// expect hex: findings.mac 00000000000000000000000000000000
// gs
// expect hex: findings.mac 0200 6162 0000
// P at 0x36: ENTER 12, g = 1, stored = g
// expect hex: findings.mac 960c00 a5 b4fc abfc b4f4 97
// Q at 0x41: ENTER 4, g = 2
// expect hex: findings.mac 960400 a602 b4fc 97
// Main at 0x49: CALL P, the global g + 1
// expect hex: findings.mac 993600 ad00 d6 b600 97
