// "#endif" with no open conditional.
// args: -q endif_without_if.s
// expect:
// expect: File: endif_without_if.s
// expect: Compiling...
integer a = 1
  #endif          // expect message 323 at 3: Unmatched #if/#endif directives
// expect exit: 2
// expect no file: endif_without_if.mac
