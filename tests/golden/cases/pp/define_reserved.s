// "#define" of a reserved word ends the run.
// args: -q define_reserved.s
// expect:
// expect: File: define_reserved.s
// expect: Compiling...
#define while 2       // expect message 342 at 9: Reserved keyword 'while'
// expect exit: 2
// expect no file: define_reserved.mac
