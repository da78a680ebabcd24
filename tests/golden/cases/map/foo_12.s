proc Foo()
    BegLine() BegLine() BegLine() BegLine() BegLine() BegLine()
    BegLine() BegLine() BegLine() BegLine() BegLine()
end
// One procedure Foo of 12 bytes (eleven one-byte commands and RET) without locals: its
// line is the label, a blank, Foo and 29 blanks, 12 in 8 columns, 0 in 8 columns. With no
// key assignment the "unnamed" table still has its 10 bytes.
// args: -q -m foo_12.s
// expect:
// expect: File: foo_12.s
// expect: Compiling....
// expect message 1 at 1,6: 'Foo' declared but never used
// expect: Writing output to file 'foo_12.mac'
// expect file: foo_12.map
// no entry points; publics 26 at 0 (++main++ without Main), code 12 at 26
// expect hex: foo_12.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: foo_12.mac ff ff ff ff ff ff ff ff 00 00 00 00 00 00 1a 00 00 00
// expect hex: foo_12.mac 00 00 0c 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: foo_12.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: foo_12.mac 2b 2b 6d 61 69 6e 2b 2b
// expect hex: foo_12.mac 03 03 03 03 03 03 03 03 03 03 03 97
