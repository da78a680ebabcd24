// A false "#if" that is never closed: the end of the file, naming where the "#if" stood.
// args: -q if_without_endif.s
// expect:
// expect: File: if_without_endif.s
// expect: Compiling...
integer a = 1
  #if 0
integer b = 2
// expect message 326 at 12,1: Unexpected end of file in '#if' started at (7,3)
// expect exit: 2
// expect no file: if_without_endif.mac
