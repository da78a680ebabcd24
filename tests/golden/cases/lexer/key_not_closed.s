// A key literal must close on its line.
// args: -q key_not_closed.s
// expect:
// expect: File: key_not_closed.s
// expect: Compiling...
<F1 BegLine()  // expect message 331 at 1: Key not closed
// expect exit: 2
// expect no file: key_not_closed.mac
