// chr() of a constant outside 0 to 255 is out of range, reported at the argument.
// args: -q chr_range.s
// expect:
// expect: File: chr_range.s
// expect: Compiling...
string s[2] = chr(256)   // expect message 340 at 19: constant out of range
// expect exit: 2
// expect no file: chr_range.mac
