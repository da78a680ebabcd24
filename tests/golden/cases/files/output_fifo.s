// An output name that is a FIFO is never opened for writing nor replaced: the open error,
// and the FIFO stays.
// mkfifo: out.mac
// args: -q output_fifo.s out
// expect:
// expect: File: output_fifo.s
// expect: Compiling....
proc Main() end
// expect message 305 at 0,0: Error opening file 'out.mac'
// expect exit: 2
