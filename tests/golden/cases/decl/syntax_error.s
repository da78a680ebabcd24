// A token that starts no declaration ends the compilation; nothing is written.
// args: -q syntax_error.s
// expect:
// expect: File: syntax_error.s
// expect: Compiling...
integer a = 1
end  // expect message 333 at 1: syntax error
// expect exit: 2
// expect no file: syntax_error.mac
