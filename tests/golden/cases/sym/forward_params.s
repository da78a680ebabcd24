// The parameters of a forward declaration are discarded without findings; those of the
// body are findings of the body.
// args: -q forward_params.s
// expect:
// expect: File: forward_params.s
// expect: Compiling.....
forward proc P(integer n, string s)
proc Main() P(1, "a") end
proc P(integer n, string s) end
// expect message 2 at 9,16: 'n' is assigned a value but never used
// expect message 2 at 9,26: 's' is assigned a value but never used
// expect: Writing output to file 'forward_params.mac'
// expect hex: forward_params.mac ffff 5175656e7a 7b30 00 00000000 ffffffff ffffffff ffffffff
// expect hex: forward_params.mac 0000 00000000 1a00 00000000 0e00 1a000000 0000 0000 0000
// expect hex: forward_params.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// Main: the arguments, CALL P (its forward reference resolved to 0x0a); P: ENTERARGS 8
// expect hex: forward_params.mac 91 ba0100 61 9d 990a00 97  950800 97
