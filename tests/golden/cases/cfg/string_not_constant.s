// A string setting takes a constant string: a number is "constant string required" at
// the token after it.
// args: -q string_not_constant.s
// expect:
// expect: File: string_not_constant.s
// expect: Compiling....
config
    FindOptions = 5
endconfig  // expect message 212 at 1: constant string required
// expect exit: 2
// expect no file: string_not_constant.mac
