// Declarations come before the first statement of a procedure; one after it starts no
// statement.
// args: -q declaration_after_statement.s
// expect:
// expect: File: declaration_after_statement.s
// expect: Compiling....
proc Main()
  halt
  integer i     // expect message 333 at 3: syntax error
end
// expect exit: 2
// expect no file: declaration_after_statement.mac
