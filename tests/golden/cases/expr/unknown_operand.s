// A token that cannot start an operand is an unknown operand (an error below 300); the
// value is then of no type, so the constant that was required is a numeric expression
// missing, which ends the run.
// args: -q unknown_operand.s
// expect:
// expect: File: unknown_operand.s
// expect: Compiling...
integer a = )  // expect message 204 at 13: Unknown operand ')'
// expect message 336 at 8,13: numeric expression expected
// expect exit: 2
// expect no file: unknown_operand.mac
