// A while closed by another keyword: the keyword found is named in the message.
// args: -q missing_endwhile.s
// expect:
// expect: File: missing_endwhile.s
// expect: Compiling....
proc Main()
  while 1
    halt
end             // expect message 336 at 1: 'end' keyword expected
// expect exit: 2
// expect no file: missing_endwhile.mac
