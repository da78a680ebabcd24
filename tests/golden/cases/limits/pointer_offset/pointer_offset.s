// A help definition beyond offset 32767 passed to a command as a pointer: the editor takes
// the LDLITINT operand as a signed 16-bit value, so the call is refused with the offset.
// Filler's body is 32768 one-byte BackSpace commands (d8.s: 128 in d0.s, doubled eight
// times) and its RET, so H lies at 32769, which the message's %d shows in 16 bits: -32767.
// args: -q pointer_offset.s
// expect:
// expect: File: pointer_offset.s
// expect: Compiling.......
proc Filler()
#include "d8.s"
end
helpdef H
    "x"
end
menu M()
    "&a", BegLine()
end
proc Main()
  QuickHelp(H)  // expect message 347 at 13:
// expect: (pointer_offset.s:19:13) LDLITINT helpdef ptr may not work with offset: -32767
// expect:
end
// expect exit: 2
