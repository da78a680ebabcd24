// Main exists from the start as the predefined entry point: a global variable of that
// name, in any case, is a duplicate.
// args: -q main_global.s
// expect:
// expect: File: main_global.s
// expect: Compiling...
integer x, MAIN = 1  // expect message 327 at 12: duplicate identifier 'MAIN'
// expect exit: 2
// expect no file: main_global.mac
