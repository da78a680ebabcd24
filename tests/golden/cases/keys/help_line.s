// Help-line keys take a string as their body; a second key after one is dropped.
// args: -q help_line.s
// expect:
// expect: File: help_line.s
// expect: Compiling...
<Alt HelpLine>   "abc"
<HelpLine><F1>   "x"
<Shift HelpLine> "ab" + "cd"
// expect: Writing output to file 'help_line.mac'
// expect hex: help_line.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: help_line.mac ff ff ff ff ff ff ff ff 1b 00 00 00 00 00 1a 00 1b 00
// expect hex: help_line.mac 00 00 14 00 35 00 00 00 00 00 00 00 00 00
// Alt HelpLine, HelpLine, Shift HelpLine: the bodies at 0, 7 and 12
// expect hex: help_line.mac 01 00 19 00 00 00 00 03 00 0e 14 0e 10 0e 11
// expect hex: help_line.mac 00 01 00 00 07 01 00 00 0c 01 00 00
// expect hex: help_line.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: help_line.mac 2b 2b 6d 61 69 6e 2b 2b
// LDLITSTR "abc" RET; LDLITSTR "x" RET; LDLITSTR "abcd" RET
// expect hex: help_line.mac ba 03 00 61 62 63 97 ba 01 00 78 97 ba 04 00 61 62 63 64 97
