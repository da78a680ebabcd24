// A global string with open capacity needs an initializer; the run goes on and fails.
// args: -q string_open_without_value.s
// expect:
// expect: File: string_open_without_value.s
// expect: Compiling...
string u[], v[1]  // expect message 211 at 11: constant expression expected
// expect message 2 at 6,8: 'u' is assigned a value but never used
// expect message 2 at 6,13: 'v' is assigned a value but never used
// expect exit: 2
// expect no file: string_open_without_value.mac
