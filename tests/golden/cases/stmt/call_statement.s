// A procedure call and a built-in command as statements: CALL with the address of P (0,
// compiled before), then the command's one-byte code (BackSpace, 36); the results are not
// used. P has no locals, so its ENTER is removed and its body is the RET alone.
// args: -q call_statement.s
// expect:
// expect: File: call_statement.s
// expect: Compiling.....
// expect: Writing output to file 'call_statement.mac'
proc P()
end
proc Main()
  P()
  BackSpace()
end
// expect hex: call_statement.mac ffff 5175656e7a 7b30 00
// expect hex: call_statement.mac 01000000 ffffffff ffffffff ffffffff
// expect hex: call_statement.mac 0000 00000000 1a00 00000000 0600 1a000000 0000 0000 0000
// expect hex: call_statement.mac 1a00 0100 1400 0100 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: call_statement.mac 97 99 00 00 24 97
