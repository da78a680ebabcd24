// Every file the compiler reads must be a regular file: an include that names a FIFO with
// no writer is refused at once ("Error opening file" at the name), not waited on for ever.
// mkfifo: pipe.s
// args: -q include_fifo.s
// expect:
// expect: File: include_fifo.s
// expect: Compiling...
#include "pipe.s"   // expect message 305 at 10: Error opening file 'pipe.s'
proc Main()
end
// expect exit: 2
