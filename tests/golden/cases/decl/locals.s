// Locals take frame space below 0 in declaration order; an initializer is an assignment,
// a string without one is emptied at run time, register members lie 4 bytes apart.
// args: -q locals.s
// expect:
// expect: File: locals.s
proc Main()
  integer i = 2, j
  string t[3]
  register r
  j = i + r.ax
end
// expect: Compiling....
// expect message 2 at 7,18: 'j' is assigned a value but never used
// expect message 1 at 8,10: 't' declared but never used
// expect: Writing output to file 'locals.mac'
// expect hex: locals.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: locals.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: locals.mac 1a 00 00 00 00 00 13 00 1a 00 00 00 00 00 00 00
// expect hex: locals.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: locals.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 96 35 00 a6
// expect hex: locals.mac 02 b4 fc 92 f3 ff ab fc 9d ab cf e0 b4 f8 97
