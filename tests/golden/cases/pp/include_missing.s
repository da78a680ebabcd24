// An include file that does not exist: reported at the file name.
// args: -q include_missing.s
// expect:
// expect: File: include_missing.s
// expect: Compiling...
  #include "missing.s"      // expect message 305 at 12: Error opening file 'missing.s'
// expect exit: 2
// expect no file: include_missing.mac
