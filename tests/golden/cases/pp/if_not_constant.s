// An "#if" condition must be a constant: a variable's value is not known to the compiler.
// args: -q if_not_constant.s
// expect:
// expect: File: if_not_constant.s
// expect: Compiling...
integer x
#if x             // expect message 211 at 5: constant expression expected
integer y
#endif
// expect exit: 2
// expect no file: if_not_constant.mac
