// Keywords are found in any case; relational pairs are one token wherever they stand.
// args: -q keyword_case.s
// expect:
// expect: File: keyword_case.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
INTEGER a = 1<=2, b = 3>=4
Integer c = 5<>5, d = 6==6
CONSTANT K = 2 SHL 1
iNtEgEr e = K Mod 3, f = 7 AND 0, g = 0 Or 5
STRING s[] = "x"
// expect: Writing output to file 'keyword_case.mac'
// expect hex: keyword_case.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: keyword_case.mac 0000 00000000 0400 00000000 1f00 04000000 0000 0000 0000
// expect hex: keyword_case.mac 04000000
// expect hex: keyword_case.mac 01000000 00000000 00000000 01000000
// expect hex: keyword_case.mac 01000000 00000000 01000000 0100 78
