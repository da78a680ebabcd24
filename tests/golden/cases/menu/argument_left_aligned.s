// An argument field with a negative width (left-aligned) keeps the width as a signed byte
// (-5: fb) and counts its absolute value in the menu's width: Go + 2 + 5 + 3 = 12. The
// argument body (LDGLBINTB n; RET) lies at 4, before the record at 7; BegLine is stored as
// its number 3.
// args: -q argument_left_aligned.s
// expect:
// expect: File: argument_left_aligned.s
integer n = 7
menu M()
    "&Go" [n:-5], BegLine()
end
proc Main() M() end
// expect: Compiling.....
// expect: Writing output to file 'argument_left_aligned.mac'
// expect hex: argument_left_aligned.mac ffff 5175656e7a 7b30 00
// expect hex: argument_left_aligned.mac 24000000 ffffffff ffffffff ffffffff
// expect hex: argument_left_aligned.mac 0000 00000000 1a00 00000000 2800 1a000000 0000 0000 0000
// expect hex: argument_left_aligned.mac 1a00 0100 1400 2400 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: argument_left_aligned.mac 07000000 ad 00 97
// expect hex: argument_left_aligned.mac f7 d001 01 0c 00 0000 0000 01 4d 00 67
// expect hex: argument_left_aligned.mac 0000050e 01 02 47 6f 0400 fb 0300 ffff
// expect hex: argument_left_aligned.mac f6 0700 97
