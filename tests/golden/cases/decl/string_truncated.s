// An initializer longer than the capacity is cut to it, with a warning at the token after
// the initializer (the ","); t[0] holds just its length word.
// args: -q string_truncated.s
// expect:
// expect: File: string_truncated.s
// expect: Compiling...
string s[2] = "abcd", t[0]  // expect message 105 at 21: String truncated
// expect message 2 at 7,8: 's' is assigned a value but never used
// expect message 2 at 7,23: 't' is assigned a value but never used
// expect: Writing output to file 'string_truncated.mac'
// expect exit: 1
// expect hex: string_truncated.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: string_truncated.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: string_truncated.mac 04 00 00 00 00 00 06 00 04 00 00 00 00 00 00 00
// expect hex: string_truncated.mac 00 00 04 00 00 00 02 00 61 62 00 00
