// Comments: two block comments in a row before a word give the word, a "/*" inside a
// block comment does not nest, line ends inside one are counted (the findings' lines
// show it), and a line comment may end the file without a line end.
// args: -q comments.s
// expect:
// expect: File: comments.s
// expect: Compiling...
/* one */ /* two */ integer a = 1  // trailing
integer /* a /* b */ b = 2 /* c
   d */ integer c
  = 3
integer/**/e=4//x
// expect message 2 at 8,29: 'a' is assigned a value but never used
// expect message 2 at 9,22: 'b' is assigned a value but never used
// expect message 2 at 10,17: 'c' is assigned a value but never used
// expect message 2 at 12,12: 'e' is assigned a value but never used
// expect: Writing output to file 'comments.mac'
// expect hex: comments.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: comments.mac 0000 00000000 0400 00000000 1000 04000000 0000 0000 0000
// expect hex: comments.mac 04000000
// expect hex: comments.mac 01000000 02000000 03000000 04000000
// expect exit: 0