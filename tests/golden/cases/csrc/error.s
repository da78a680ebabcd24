// -a after an error writes neither the C source nor the header.
// args: -q -a error.s
// expect:
// expect: File: error.s
// expect: Compiling....
public proc Q()
  break     // expect message 208 at 3: 'Break' statement only allowed in loops
end
// expect exit: 2
// expect no file: error.c
// expect no file: error.h
