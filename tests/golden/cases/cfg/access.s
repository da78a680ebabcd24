// Set, Query and Toggle in a procedure: settings by number, numbered variables through
// their editor commands.
// args: -q access.s
// expect:
// expect: File: access.s
// expect: Compiling....
// expect: Writing output to file 'access.mac'
proc Main()
    Set(TabWidth, 4)            // LDLITBYTE 4, SETCFGINT 158
    Toggle(Insert)              // TGLCFG 152
    Query(tabwidth)             // QRYCFGINT 158
    Set(Attr, 7)                // LDLITBYTE 7, PUSHLONG, command 514
    Query(ScreenRows)           // command 307
    Query(Attr)                 // command 515
    Set(WordSet, chrset("a-z")) // LDLITSTR of the 32-byte set, SETCFGSTR 17
    Set(HelpFile, "vke")        // allowed here though not in a section: SETCFGSTR 0
end
// expect hex: access.mac ffff 51 75 65 6e 7a 7b30 00
// expect hex: access.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: access.mac 0000 00000000  1a00 00000000  3f00 1a000000  0000 0000 0000
// expect hex: access.mac 1a00 0100  1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: access.mac a604 c89e  ca98  c69e  a607 a0 f902  f833  f903
// expect hex: access.mac ba 2000 000000000000000000000000 feffff07 00000000000000000000000000000000 c911
// expect hex: access.mac ba 0300 766b65 c900
// expect hex: access.mac 97
