// keyname() of a constant is folded to the key's name; of a computed code it is the
// editor's KeyName at run time, which names keys the same way.
integer k

proc Main()
    Message(keyname(<Ctrl F11>); "|"; keyname(<GreyEnter>); "|"; keyname(<Shift a>); "|"; keyname(0x1000))
    // expect: Ctrl F11 | GreyEnter | A | Break
    k = <Ctrl F11>
    Write(keyname(k), " | ")
    k = <GreyEnter>
    Write(keyname(k), " | ")
    k = <Shift a>
    Write(keyname(k), " | ")
    k = 0x1000
    WriteLine(keyname(k))
    // expect: Ctrl F11 | GreyEnter | A | Break
    k = 5
    Message("[", keyname(k), "][", keyname(5), "]")       // expect: [0x5][0x5]
end
