// A statement that starts with a name that is neither declared nor a command: a fatal
// error at the name.
// args: -q undefined_statement.s
// expect:
// expect: File: undefined_statement.s
// expect: Compiling....
proc Main()
  Nothing     // expect message 335 at 3: Undefined symbol 'Nothing' encountered
end
// expect exit: 2
// expect no file: undefined_statement.mac
