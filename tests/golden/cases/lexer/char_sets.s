// Character-set and tab-set texts fold to 32-byte sets, bit n in bit n mod 8 of byte
// n div 8: a-c is 97 to 99; a leading "~" starts full and removes, \d000-\d031 is 0 to 31;
// a tab set of 4 8 12 has those three bits.
// args: -q char_sets.s
// expect:
// expect: File: char_sets.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
string a[32] = chrset("a-c"), b[] = chrset("~\d000-\d031"), c[] = tabset("4 8 12")
string d[] = chrset("\x41\o102\d067-"), e[] = chrset("\t\\\-")
// expect: Writing output to file 'char_sets.mac'
// expect hex: char_sets.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: char_sets.mac 0000 00000000 0400 00000000 aa00 04000000 0000 0000 0000
// expect hex: char_sets.mac 04000000
// expect hex: char_sets.mac 2000 000000000000000000000000 0e 00000000000000000000000000000000000000
// expect hex: char_sets.mac 2000 00000000 ffffffffffffffffffffffffffffffffffffffffffffffffffffffff
// expect hex: char_sets.mac 2000 1011 000000000000000000000000000000000000000000000000000000000000
// expect hex: char_sets.mac 2000 0000000000200000 0e00000000000000 0000000000000000 0000000000000000
// expect hex: char_sets.mac 2000 0002000000200000 0000001000000000 0000000000000000 0000000000000000
