// A procedure passed by name is LDLITINT of its code offset, written at the end from the
// absolute fixups: Main's own 0, and Later's 32 although Later is compiled after the
// call. Empty optional arguments of HookDisplay pass -1.
// args: -q proc_arguments.s
// expect:
// expect: File: proc_arguments.s
// expect: Compiling.....
forward proc Later()
proc Main()
  Hook(1, Main)
  Hook(2, Later)
  HookDisplay(, , , )
end
proc Later()
end
// expect: Writing output to file 'proc_arguments.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: proc_arguments.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: proc_arguments.mac 00 00 00 00 00 00 1a 00 00 00 00 00 21 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: proc_arguments.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Hook(1, Main): LDONE, PUSHINT, LDLITINT 0, PUSHINT, 351
// expect hex: proc_arguments.mac a5 9f a7 00 00 9f f8 5f
// Hook(2, Later): LDLITBYTE 2, PUSHINT, LDLITINT 32, PUSHINT, 351
// expect hex: proc_arguments.mac a6 02 9f a7 20 00 9f f8 5f
// HookDisplay(, , , ): four times LDLITBYTE -1, PUSHINT; 821; RET
// expect hex: proc_arguments.mac a6 ff 9f a6 ff 9f a6 ff 9f a6 ff 9f fa 35 97
// Later at 32: RET
// expect hex: proc_arguments.mac 97
