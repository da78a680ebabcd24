// forward names a procedure, menu, key, help or data definition, nothing else.
// args: -q forward_bad.s
// expect:
// expect: File: forward_bad.s
// expect: Compiling...
integer a = 1
forward a  // expect message 341 at 9: Procedure, Menu, or KeyDef expected
// expect exit: 2
// expect no file: forward_bad.mac
