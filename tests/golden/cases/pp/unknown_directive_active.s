// An unknown directive in compiled text is a note at the "#"; its name is then met by the
// top-level loop as an identifier: a syntax error, which ends the run.
// args: -q unknown_directive_active.s
// expect:
// expect: File: unknown_directive_active.s
// expect: Compiling...
integer a = 1
#pragma once      // expect message 7 at 1: Unknown compiler directive '#pragma'
// expect message 333 at 8,1: syntax error
// expect exit: 2
// expect no file: unknown_directive_active.mac
