// An unknown directive in skipped text ends the run.
// args: -q unknown_directive_skipped.s
// expect:
// expect: File: unknown_directive_skipped.s
// expect: Compiling...
#if 0
#pragma once      // expect message 323 at 2: Unknown compiler directive '#pragma'
#endif
// expect exit: 2
// expect no file: unknown_directive_skipped.mac
