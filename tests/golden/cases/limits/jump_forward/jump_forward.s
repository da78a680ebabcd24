// A forward jump longer than 32767 bytes: the if's JF would have to pass 32768 bytes of
// commands (d8.s: 128 one-byte BackSpace commands in d0.s, doubled eight times through
// nested includes) and its own operand, 32770 in all. Found when the body's jumps are
// resolved, and reported where the jump was made.
// args: -q jump_forward.s
// expect:
// expect: File: jump_forward.s
// expect: Compiling....
proc Main()
  integer i
  i = 0
  if i
#include "d8.s"   // expect message 347 at 1: Range of loop or goto > 32k, please reduce size
  endif
end
// expect no file: jump_forward.mac
// expect exit: 2
