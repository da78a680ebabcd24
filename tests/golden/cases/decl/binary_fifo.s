// The file of a binary block must be a regular file too: a FIFO with no writer is refused
// at once, not waited on.
// mkfifo: pipe.bin
// args: -q binary_fifo.s
// expect:
// expect: File: binary_fifo.s
// expect: Compiling...
binary ["pipe.bin"]  // expect message 227 at 1: 'Binary' not supported in the Win32 version. 
// expect message 305 at 0,0: Error opening file 'pipe.bin'
end
// expect exit: 2
