// A body whose parameters differ from its forward declaration's is "Error in
// redeclaration" at the name; compilation goes on, nothing is written.
// args: -q redeclaration.s
// expect:
// expect: File: redeclaration.s
// expect: Compiling...
forward proc P(integer a)
proc P(string a) // expect message 217 at 6: Error in redeclaration of 'P'
  Message(a)
end
proc Main()
  P("x")
end
// expect: ..
// expect no file: redeclaration.mac
// expect exit: 2
