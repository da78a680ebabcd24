// A source of comments only: the first token is dispatched before the end is tested.
// args: -q empty.s
// expect:
// expect: File: empty.s
// expect: Compiling...
// expect message 326 at 8,1: Unexpected end-of-file
// expect exit: 2
