// A keyword where a name is declared.
// args: -q reserved_keyword.s
// expect:
// expect: File: reserved_keyword.s
// expect: Compiling...
constant while = 1  // expect message 342 at 10: Reserved keyword 'while'
// expect exit: 2
// expect no file: reserved_keyword.mac
