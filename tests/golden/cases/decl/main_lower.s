// "main" completes the predefined Main: its address is the header's first entry point.
// args: -q main_lower.s
// expect:
// expect: File: main_lower.s
integer x = 3
proc main() end
// expect: Compiling....
// expect message 2 at 5,9: 'x' is assigned a value but never used
// expect: Writing output to file 'main_lower.mac'
// expect hex: main_lower.mac ff ff 51 75 65 6e 7a 7b 30 00 04 00 00 00 ff ff
// expect hex: main_lower.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: main_lower.mac 1a 00 00 00 00 00 05 00 1a 00 00 00 00 00 00 00
// expect hex: main_lower.mac 00 00 1a 00 01 00 14 00 04 00 01 00 00 00 00 00
// expect hex: main_lower.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 03 00 00 00
// expect hex: main_lower.mac 97
