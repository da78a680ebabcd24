// String literals between apostrophes or double quotes: the other quote is an ordinary
// character inside, and two quotes in a row are an empty literal.
// args: -q quotes.s
// expect:
// expect: File: quotes.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
string a[] = 'say "hi"', b[] = "it's", c[2] = "", d[2] = ''
// expect: Writing output to file 'quotes.mac'
// expect hex: quotes.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: quotes.mac 0000 00000000 0400 00000000 1800 04000000 0000 0000 0000
// expect hex: quotes.mac 04000000
// expect hex: quotes.mac 0800 73617920226869 22  0400 69742773  0000 0000  0000 0000
