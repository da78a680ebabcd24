// "<" as the first token of a line, after blanks and comments only, starts a key: here the
// assignment of BegLine (3) to F1 (0x1070), the one table of the key data area.
// args: -q key_at_line_start.s
// expect:
// expect: File: key_at_line_start.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 1 /* a comment
 ending here */   /* and one more */ <F1> BegLine()
// expect: Writing output to file 'key_at_line_start.mac'
// expect hex: key_at_line_start.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: key_at_line_start.mac 0f00 00000000 1a00 0f000000 0400 29000000 0000 0000 0000
// expect hex: key_at_line_start.mac 0100 0d00 0000 00 0100 7010 03000000
// expect hex: key_at_line_start.mac 1a00 0100 1400 ffff 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: key_at_line_start.mac 01000000
