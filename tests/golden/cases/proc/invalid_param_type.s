// A parameter type other than integer, string or var integer/string is fatal.
// args: -q invalid_param_type.s
// expect:
// expect: File: invalid_param_type.s
// expect: Compiling...
proc Main(real x) // expect message 325 at 11: Invalid parameter type
end
// expect no file: invalid_param_type.mac
// expect exit: 2
