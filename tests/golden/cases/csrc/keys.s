// -a writes the code image and the key data area as C, here the code and the key tables
// of keys/value_rule. No public symbol, so the code is one member; the key
// data splits at the key definition Mine's table (offset 51). Lines of 12 bytes; the
// code image's last line has no separator, full key data lines always have one.
// args: -q -a keys.s
// expect:
// expect: File: keys.s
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
// expect message 1 at 18,8: 'Mine' declared but never used
// expect: Writing output to file 'keys.c'
// expect file: keys.c
// expect file: keys.h
// expect no file: keys.mac
