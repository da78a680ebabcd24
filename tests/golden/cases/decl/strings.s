// A global string is its length word and its capacity in bytes, the text at the front;
// an open capacity is the initializer's length, no initializer leaves it empty.
// args: -q strings.s
// expect:
// expect: File: strings.s
// expect: Compiling...
string s[10] = "abc"
string t[] = "xy", e[3]
string j[4] = "a" + "bc"
// expect message 2 at 7,8: 's' is assigned a value but never used
// expect message 2 at 8,8: 't' is assigned a value but never used
// expect message 2 at 8,20: 'e' is assigned a value but never used
// expect message 2 at 9,8: 'j' is assigned a value but never used
// expect: Writing output to file 'strings.mac'
// expect hex: strings.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: strings.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: strings.mac 04 00 00 00 00 00 1b 00 04 00 00 00 00 00 00 00
// expect hex: strings.mac 00 00 04 00 00 00 03 00 61 62 63 00 00 00 00 00
// expect hex: strings.mac 00 00 02 00 78 79 00 00 00 00 00 03 00 61 62 63
// expect hex: strings.mac 00
