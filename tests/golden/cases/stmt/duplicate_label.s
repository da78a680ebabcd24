// A label defined twice: the second definition is an error at its name; compilation goes
// on to the end, and nothing is written.
// args: -q duplicate_label.s
// expect:
// expect: File: duplicate_label.s
// expect: Compiling....
proc Main()
  goto L
L:
L:          // expect message 214 at 1: duplicate label 'L'
end
// expect exit: 2
// expect no file: duplicate_label.mac
