// The -d values: 0x10, 10h and 16 all give 16, 1010b gives 10, a bare name gives 1; the
// name is before the first "=", so B's value is read from "= 10h" with its blank. Each
// integer below holds the value of its constant.
// args: -q -dA=0x10 '-dB= 10h' -dC=16 -dD=1010b -dE -dF=-0X1f define_forms.s
// expect:
// expect: File: define_forms.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer va = A
integer vb = B
integer vc = C
integer vd = D
integer ve = E
integer vf = F
// expect: Writing output to file 'define_forms.mac'
// The header (no entry points; publics 4 bytes at 0, code 24 bytes at 4), the empty
// publics area, then the six integers.
// expect hex: define_forms.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: define_forms.mac 0000 00000000 0400 00000000 1800 04000000 0000 0000 0000
// expect hex: define_forms.mac 04000000
// expect hex: define_forms.mac 10000000 10000000 10000000 0a000000 01000000 e1ffffff
