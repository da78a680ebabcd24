// "=" between two integer constants is no operator that folds.
// args: -q assign_operator_constants.s
// expect:
// expect: File: assign_operator_constants.s
// expect: Compiling...
integer a = 1 = 2
// expect message 347 at 10,1: Invalid constant operator
// expect exit: 2
// expect no file: assign_operator_constants.mac
