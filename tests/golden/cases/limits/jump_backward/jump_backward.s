// A backward jump longer than 32767 bytes: the JMP back to the top of a while loop whose
// body holds 32768 bytes of commands (d8.s: 128 one-byte BackSpace commands in d0.s,
// doubled eight times through nested includes). The loop top is known, so the jump is
// refused as it is made, at the token after endwhile.
// args: -q jump_backward.s
// expect:
// expect: File: jump_backward.s
// expect: Compiling....
proc Main()
  integer i
  i = 0
  while i
#include "d8.s"
  endwhile
end             // expect message 347 at 1: Range of loop or goto > 32k, please reduce size
// expect no file: jump_backward.mac
// expect exit: 2
