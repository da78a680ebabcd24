// A range that runs backwards, an escape beyond 255 and a tab stop of 0 are invalid set
// texts, reported at the argument; compilation goes on but writes nothing.
// args: -q char_set_errors.s
// expect:
// expect: File: char_set_errors.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
string a[32] = chrset("c-a")  // expect message 206 at 23: Invalid Character Set
string b[32] = chrset("\d300")  // expect message 206 at 23: Invalid Character Set
string c[32] = tabset("0")  // expect message 206 at 23: Invalid Tab Set
string d[32] = tabset("4 x")  // expect message 206 at 23: Invalid Tab Set
// expect exit: 2
// expect no file: char_set_errors.mac
