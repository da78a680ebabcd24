// Messages name their file: an included file gets a "File: " line of its own, and the
// next message back in the including file names that file again. The included integer
// lies between the two of the including file.
// args: -q include_header.s
// expect:
// expect: File: include_header.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = 1
#message "in main"          // expect message 7 at 10: Message directive: in main
#include "inc.s"
// expect: File: inc.s
// expect message 7 at 3,12: Message directive: in inc
// expect: File: include_header.s
#message back               // expect message 7 at 10: Message directive: back
integer c = 3
// expect: Writing output to file 'include_header.mac'
// expect hex: include_header.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: include_header.mac 0000 00000000 0400 00000000 0c00 04000000 0000 0000 0000
// expect hex: include_header.mac 04000000 01000000 02000000 03000000
