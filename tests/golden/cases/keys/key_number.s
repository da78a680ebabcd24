// A key written as a number is accepted and named in a note.
// args: -q key_number.s
// expect:
// expect: File: key_number.s
// expect: Compiling...
<0x1070>    BegLine()   // expect message 5 at 1: VKE name for key <0x1070> is <F1>
<4209>      EndLine()   // expect message 5 at 1: VKE name for key <4209> is <F2>
<5>         BegLine()
// expect: Writing output to file 'key_number.mac'
// expect hex: key_number.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: key_number.mac ff ff ff ff ff ff ff ff 1b 00 00 00 00 00 1a 00 1b 00
// expect hex: key_number.mac 00 00 00 00 35 00 00 00 00 00 00 00 00 00
// F1 BegLine (3), F2 EndLine (32), the character 5 BegLine (3)
// expect hex: key_number.mac 01 00 19 00 00 00 00 03 00 70 10 71 10 35 00
// expect hex: key_number.mac 03 00 00 00 20 00 00 00 03 00 00 00
// expect hex: key_number.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: key_number.mac 2b 2b 6d 61 69 6e 2b 2b
