// A compilation that reports an error writes nothing and removes the compiled file of the
// same name an earlier run left, so that it cannot pass for this run's result.
// args: -q stale_output_removed.s
// expect:
// expect: File: stale_output_removed.s
// expect: Compiling....
proc Main()
  x = 1      // expect message 335 at 3: Undefined symbol 'x' encountered
end
// expect exit: 2
// expect no file: stale_output_removed.mac
