// A true "#if" still open at the end of the main source.
// args: -q true_if_without_endif.s
// expect:
// expect: File: true_if_without_endif.s
// expect: Compiling...
#if 1
integer a = 1
// expect message 323 at 11,1: Unmatched #if/#endif directives
// expect exit: 2
// expect no file: true_if_without_endif.mac
