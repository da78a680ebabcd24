// An unknown switch name is an error, and the name is left for the top-level loop.
// args: -q warning_unknown.s
// expect:
// expect: File: warning_unknown.s
// expect: Compiling...
#warning NoSuchSwitch 0     // expect message 229 at 10: Unknown warning parameter 'NoSuchSwitch'
// expect message 333 at 6,10: syntax error
// expect exit: 2
// expect no file: warning_unknown.mac
