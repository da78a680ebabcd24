// The clean-up after a failed compilation removes only a regular file: a FIFO that has the
// output's name is left as it is, without a message.
// mkfifo: stale_fifo_kept.mac
// args: -q stale_fifo_kept.s
// expect:
// expect: File: stale_fifo_kept.s
// expect: Compiling....
proc Main()
  x = 1      // expect message 335 at 3: Undefined symbol 'x' encountered
end
// expect exit: 2
