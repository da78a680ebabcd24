// Directives among a procedure's local declarations and statements. A "#define" there is
// local: after "end" the name is gone, so the "#ifdef" after the procedure is false. The
// image is the variable, then Main at 4: LDONE, STGLBINTB 0, RET.
// args: -q directives_in_procedure.s
// expect:
// expect: File: directives_in_procedure.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
integer a = 5
proc Main()
#define Local 1
#ifdef WIN32
  a = Local
#else
  a = 2
#endif
#message "in Main"          // expect message 7 at 10: Message directive: in Main
end
#ifdef Local
integer wrong = 0x55
#endif
// expect: Writing output to file 'directives_in_procedure.mac'
// Header: Main at 4; publics 26 bytes at 0, code 8 bytes at 26.
// expect hex: directives_in_procedure.mac ffff 5175656e7a 7b30 00 04000000 ffffffff ffffffff ffffffff
// expect hex: directives_in_procedure.mac 0000 00000000 1a00 00000000 0800 1a000000 0000 0000 0000
// The publics: "++main++" with Main's address.
// expect hex: directives_in_procedure.mac 1a00 0100 1400 0400 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: directives_in_procedure.mac 05000000 a5 b600 97
