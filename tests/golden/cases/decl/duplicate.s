// A name declared twice in one scope ends the compilation.
// args: -q duplicate.s
// expect:
// expect: File: duplicate.s
// expect: Compiling...
integer a, a  // expect message 327 at 12: duplicate identifier 'a'
// expect exit: 2
// expect no file: duplicate.mac
