// The end of the file inside a block comment names the place just after its "/".
// args: -q comment_at_eof.s
// expect:
// expect: File: comment_at_eof.s
// expect: Compiling...
integer a = 1 /* closed
   */ integer b /* this one
   never ends
// expect message 326 at 12,1: Unexpected end of file in comment started at (7,18)
// expect exit: 2
// expect no file: comment_at_eof.mac
