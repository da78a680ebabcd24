// A third key on the line of an assignment fails it; the body then begins at that key.
// args: -q too_many_keys.s
// expect:
// expect: File: too_many_keys.s
// expect: Compiling...
<a><b><c> BegLine()  // expect message 216 at 7: Too many keys in definition
// expect message 333 at 6,7: syntax error
// expect exit: 2
// expect no file: too_many_keys.mac
