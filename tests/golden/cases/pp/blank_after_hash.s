// In compiled text the name must follow "#" directly: "# define" is a directive without a
// name, and "define" is left for the top-level loop.
// args: -q blank_after_hash.s
// expect:
// expect: File: blank_after_hash.s
// expect: Compiling...
# define X 1     // expect message 7 at 1: Unknown compiler directive '#'
// expect message 333 at 7,1: syntax error
// expect exit: 2
// expect no file: blank_after_hash.mac
