// The word "times" is required after the count of a do.
// args: -q do_without_times.s
// expect:
// expect: File: do_without_times.s
// expect: Compiling....
proc Main()
  do 3 halt   // expect message 336 at 8: 'times' expected
  enddo
end
// expect exit: 2
// expect no file: do_without_times.mac
