// A built-in command's name in any case is refused wherever it is declared.
// args: -q reserved_local.s
// expect:
// expect: File: reserved_local.s
// expect: Compiling....
proc P()
  integer bEGlINE  // expect message 342 at 11: Reserved keyword 'bEGlINE'
end
// expect exit: 2
// expect no file: reserved_local.mac
