// A procedure declared again with another result type, and with a second body.
// args: -q redeclaration.s
// expect:
// expect: File: redeclaration.s
integer proc F() return(1) end
proc F() end
// expect: Compiling....
// expect message 217 at 6,6: Error in redeclaration of 'F'
// expect message 327 at 6,6: duplicate identifier 'F'
// expect exit: 2
// expect no file: redeclaration.mac
