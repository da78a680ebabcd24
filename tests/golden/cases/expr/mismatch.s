// An operand of the wrong class is a type mismatch at that operand; the run stops there
// and writes nothing.
// args: -q mismatch.s
// expect:
// expect: File: mismatch.s
// expect: Compiling...
integer a = 1 + "x"   // expect message 302 at 17: type mismatch error
// expect exit: 2
// expect no file: mismatch.mac
