// Lone commands and calls of compiled procedures leave no code; other bodies stay. A two-key sequence and a key definition in the key data area.
// args: -q value_rule.s
// expect:
// expect: File: value_rule.s
proc Foo()
    BegLine()
end
forward proc Later()
<F2>        BegLine()
<F3>        BegLine() EndLine()
<F4>        Foo()
<F5>        Later()
<Ctrl K><B> EndLine()
<F2>        BegLine()
keydef Mine
<Escape>    EndLine()
<Enter>     BegLine() EndLine()
end Mine
proc Later()
    EndLine()
end
// expect: Compiling......
// expect message 1 at 15,8: 'Mine' declared but never used
// expect: Writing output to file 'value_rule.mac'
// header: no entry points; key data 70 bytes at 0, publics 26 at 70, code 14 at 96
// expect hex: value_rule.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: value_rule.mac ff ff ff ff ff ff ff ff 46 00 00 00 00 00 1a 00 46 00
// expect hex: value_rule.mac 00 00 0e 00 60 00 00 00 00 00 00 00 00 00
// key data: two tables; F2 BegLine (3), F3 the body at 2, F4 Foo at 0, F5 the body at 5
// (its call waits for Later), Ctrl K with its second key B (EndLine, 32)
// expect hex: value_rule.mac 02 00 31 00 00 00 00 05 00 71 10 72 10 73 10 74 10 6b 02
// expect hex: value_rule.mac 03 00 00 00 02 01 00 00 00 01 00 00 05 01 00 00 21 00 00 80
// expect hex: value_rule.mac 03 02 4b 00 01 00 42 00 20 00 00 00
// Mine: Escape EndLine (32), Enter the body at 9
// expect hex: value_rule.mac 13 80 00 00 00 02 00 1b 10 0d 10 20 00 00 00 09 01 00 00
// publics: ++main++ without Main
// expect hex: value_rule.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: value_rule.mac 2b 2b 6d 61 69 6e 2b 2b
// code: Foo, the F3 body, the F5 body (CALL Later), Enter's body, Later
// expect hex: value_rule.mac 03 97 03 20 97 99 0c 00 97 03 20 97 20 97
