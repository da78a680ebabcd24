// A menu whose item commands are bound to keys: its map line counts the record as written
// (43 bytes: header 10, name 2, no title 1, hot keys 2, Begin 4 + 1 + 6 + 2 + 2, End
// 4 + 1 + 4 + 2 + 2), and the key pass adds the key texts it appends to the summary's
// Menu total, each with its terminating byte ("F2" and "F3": 3 + 3), so Menu is 49. The
// key bodies are lone commands and stay out of the image. Total: Proc 4 (Main), Publics 26
// (++main++), KeyDef 21 (F2 and F3), Menu 49.
// args: -q -m menu_key_texts.s
// expect:
// expect: File: menu_key_texts.s
menu M()
    "&Begin", BegLine()
    "&End", EndLine()
end
proc Main() M() end
<F2>  BegLine()
<F3>  EndLine()
// expect: Compiling.....
// expect: Writing output to file 'menu_key_texts.mac'
// expect file: menu_key_texts.map
// The key data area (one table: F2 with BegLine 3, F3 with EndLine 32), the publics, then
// the image: the record at 0 (width 12: "F2" + 7 + 3), Main at 0x2b, the texts at 0x2f.
// expect hex: menu_key_texts.mac ffff 5175656e7a 7b30 00
// expect hex: menu_key_texts.mac 2b000000 ffffffff ffffffff ffffffff
// expect hex: menu_key_texts.mac 1500 00000000 1a00 15000000 3500 2f000000 0000 0000 0000
// expect hex: menu_key_texts.mac 0100 13000000 00 0200 7110 7210 03000000 20000000
// expect hex: menu_key_texts.mac 1a00 0100 1400 2b00 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: menu_key_texts.mac f7 d001 02 0c 00 0000 0000 01 4d 00 62 65
// expect hex: menu_key_texts.mac 00000502 01 05 426567696e 0300 2f00
// expect hex: menu_key_texts.mac 00000502 01 03 456e64 2000 3200
// expect hex: menu_key_texts.mac f6 0000 97
// expect hex: menu_key_texts.mac 463200 463300
