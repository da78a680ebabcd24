// MAIN names the predefined Main: its body completes the entry point, whose address the
// header carries and "++main++" lists.
// args: -q main_upper.s
// expect:
// expect: File: main_upper.s
// expect: Compiling....
string s[1]
proc MAIN() end
// expect message 2 at 7,8: 's' is assigned a value but never used
// expect: Writing output to file 'main_upper.mac'
// expect hex: main_upper.mac ffff 5175656e7a 7b30 00 03000000 ffffffff ffffffff ffffffff
// expect hex: main_upper.mac 0000 00000000 1a00 00000000 0400 1a000000 0000 0000 0000
// expect hex: main_upper.mac 1a00 0100 1400 0300 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: main_upper.mac 0000 00 97
