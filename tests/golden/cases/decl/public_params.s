// A public procedure may not take parameters outside internal sources.
// args: -q public_params.s
// expect:
// expect: File: public_params.s
public proc P(integer a) end
// expect: Compiling....
// expect message 2 at 5,23: 'a' is assigned a value but never used
// expect message 202 at 5,1: Parameters not allowed for 'PUBLIC' procedures
// expect exit: 2
// expect no file: public_params.mac
