// A menu with a title, a position, history, hot keys, an argument field, a help text, a
// divider and a close flag. Its bodies lie before the record; a lone built-in command is
// stored as its number and leaves no body. Main runs it without and with an argument.
// args: -q record.s
// expect:
// expect: File: record.s
integer n = 7
menu M()
    title = "Hi"
    x = 3
    history
    "&Open", BegLine()
    "Save &As" [n:3], EndLine(), CloseBefore, "Save it"
    "", , Divide
    "&Down", Down(3)
end
proc Main()
    M()
    M("arg")
end
// expect: Compiling.....
// expect: Writing output to file 'record.mac'
// Header and publics ("++main++" at 0x5c), then the code image: n; the argument body
// LDGLBINTB n, RET at 4; the body of Down(3) at 7 (value 0x107); the record at 0x0b:
// F7, flags 0x0199 (history, help, Escape, no y, keys), 4 items, width 15 (Save As: 7 + 2
// + 3 + 3), history 1, x 3, y 0; name; title; hot keys o a 0 d; the items (flags, hot key
// position, text, help, argument body and width, command, key cell 0xFFFF); then Main.
// expect hex: record.mac ff ff 51 75 65 6e 7a 7b 30 00 5c 00 00 00 ff ff
// expect hex: record.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: record.mac 1a 00 00 00 00 00 69 00 1a 00 00 00 00 00 00 00
// expect hex: record.mac 00 00 1a 00 01 00 14 00 5c 00 01 00 00 00 00 00
// expect hex: record.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 07 00 00 00
// expect hex: record.mac ad 00 97 1c 1c 1c 97 f7 99 01 04 0f 01 03 00 00
// expect hex: record.mac 00 01 4d 02 48 69 6f 61 00 64 00 00 05 02 01 04
// expect hex: record.mac 4f 70 65 6e 03 00 ff ff 00 00 01 0f 06 07 53 61
// expect hex: record.mac 76 65 20 41 73 07 53 61 76 65 20 69 74 04 00 03
// expect hex: record.mac 20 00 ff ff 00 00 08 00 00 00 00 00 05 02 01 04
// expect hex: record.mac 44 6f 77 6e 07 01 ff ff f6 0b 00 ba 03 00 61 72
// expect hex: record.mac 67 f7 0b 00 97
