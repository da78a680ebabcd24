// A call of a procedure declared forward waits in a chain until its body is compiled.
// args: -q forward_call.s
// expect:
// expect: File: forward_call.s
forward proc P()
proc Main() P() end
proc P() end
// expect: Compiling.....
// expect: Writing output to file 'forward_call.mac'
// expect hex: forward_call.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: forward_call.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: forward_call.mac 1a 00 00 00 00 00 05 00 1a 00 00 00 00 00 00 00
// expect hex: forward_call.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: forward_call.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 99 04 00 97
// expect hex: forward_call.mac 97
