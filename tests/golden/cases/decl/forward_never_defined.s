// A procedure declared forward and called, but never given its body.
// args: -q forward_never_defined.s
// expect:
// expect: File: forward_never_defined.s
forward proc P()
proc Main() P() end
// expect: Compiling....
// expect message 224 at 5,14: 'P' declared but not defined
// expect exit: 2
// expect no file: forward_never_defined.mac
