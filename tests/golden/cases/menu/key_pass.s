// The key pass: after the whole source, each item whose command is bound to a key gets the
// offset of that key's text in its key cell; the texts (a modifier byte, the key names, a
// blank between two keys, a NUL) are appended to the image in item order, and the menu is
// widened to hold them. A lone command is found by its number, a lone call by the address
// + 256, a kept body by its bytes. An item bound to no key keeps 0xFFFF.
// args: -q key_pass.s
// expect:
// expect: File: key_pass.s
proc P() BegLine() EndLine() end
menu M()
    "&Open", BegLine()
    "&Twice", Down(3)
    "&Call", P()
    "&None", EndLine()
end
proc Main() M() end
<F2>            BegLine()
<Ctrl K><B>     Down(3)
<Alt X>         P()
// expect: Compiling......
// expect: Writing output to file 'key_pass.mac'
// The key data area holds the top-level table (F2, Ctrl K with B below it, Alt X); the
// image: P, the Down(3) body at 3, the record at 7 (width 7 before the pass, 14 after:
// Twice + 2 + the 4 bytes of "\2K B" + 3), Main, the key's Down(3) body at 0x55, then the
// texts F2 at 0x59, "\2K B" at 0x5c, "\4X" at 0x61.
// expect hex: key_pass.mac ff ff 51 75 65 6e 7a 7b 30 00 51 00 00 00 ff ff
// expect hex: key_pass.mac ff ff ff ff ff ff ff ff ff ff 27 00 00 00 00 00
// expect hex: key_pass.mac 1a 00 27 00 00 00 64 00 41 00 00 00 00 00 00 00
// expect hex: key_pass.mac 00 00 01 00 25 00 00 00 00 03 00 71 10 6b 02 78
// expect hex: key_pass.mac 04 03 00 00 00 15 00 00 80 00 01 00 00 03 02 4b
// expect hex: key_pass.mac 00 01 00 42 00 55 01 00 00 1a 00 01 00 14 00 51
// expect hex: key_pass.mac 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69
// expect hex: key_pass.mac 6e 2b 2b 03 20 97 1c 1c 1c 97 f7 d0 01 04 0e 00
// expect hex: key_pass.mac 00 00 00 00 01 4d 00 6f 74 63 6e 00 00 05 02 01
// expect hex: key_pass.mac 04 4f 70 65 6e 03 00 59 00 00 00 05 02 01 05 54
// expect hex: key_pass.mac 77 69 63 65 03 01 5c 00 00 00 05 02 01 04 43 61
// expect hex: key_pass.mac 6c 6c 00 01 61 00 00 00 05 02 01 04 4e 6f 6e 65
// expect hex: key_pass.mac 20 00 ff ff f6 07 00 97 1c 1c 1c 97 46 32 00 02
// expect hex: key_pass.mac 4b 20 42 00 04 58 00
