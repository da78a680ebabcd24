// Constant strings join and compare at compile time: the joined text is the initial value,
// comparisons go byte by byte with a prefix ordering first.
// args: -q strings.s
// expect:
// expect: File: strings.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
string s[8] = "ab" + "cd" + "e"
integer lt = "abc" < "abd", pre = "ab" < "abc", eq = "abc" == "abc", gt = "b" > "abc"
integer ne = "ab" <> "ab"
// expect: Writing output to file 'strings.mac'
// expect hex: strings.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: strings.mac 0000 00000000 0400 00000000 1e00 04000000 0000 0000 0000
// expect hex: strings.mac 04000000
// expect hex: strings.mac 0500 6162636465 000000
// expect hex: strings.mac 01000000 01000000 01000000 01000000 00000000
