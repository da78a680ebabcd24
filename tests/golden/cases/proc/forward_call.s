// A call before the callee's body: the CALL carries a fixup chain until Later is
// compiled, and the absolute resolution at the end writes Later's offset, 4 (Main's
// empty ENTER was removed before it, moving the recorded operand down by 3).
// args: -q forward_call.s
// expect:
// expect: File: forward_call.s
// expect: Compiling.....
forward proc Later()
proc Main()
  Later()
end
proc Later()
end
// expect: Writing output to file 'forward_call.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: forward_call.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: forward_call.mac 00 00 00 00 00 00 1a 00 00 00 00 00 05 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: forward_call.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Main at 0: CALL 4, RET
// expect hex: forward_call.mac 99 04 00 97
// Later at 4: RET
// expect hex: forward_call.mac 97
