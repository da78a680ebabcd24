// An existing directory as the output name receives a file named after the source; when
// that name is a FIFO, the open fails and the FIFO is left alone.
// mkdir: build
// mkfifo: build/output_directory_fifo.mac
// args: -q output_directory_fifo.s build
// expect:
// expect: File: output_directory_fifo.s
// expect: Compiling....
proc Main() end
// expect message 305 at 0,0: Error opening file 'build/output_directory_fifo.mac'
// expect exit: 2
