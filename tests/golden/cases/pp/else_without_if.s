// "#else" with no open conditional: what follows is skipped up to an "#endif", and then
// the "#else" is reported.
// args: -q else_without_if.s
// expect:
// expect: File: else_without_if.s
// expect: Compiling...
integer a = 1
#else             // expect message 323 at 1: No #if directive
integer b = 2
#endif
// expect exit: 2
// expect no file: else_without_if.mac
