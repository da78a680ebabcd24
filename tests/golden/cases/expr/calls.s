// Calls inside expressions: a procedure's integer result takes part in the arithmetic, a
// bare built-in command is its number, a string procedure's result buffer carries the join.
// args: -q calls.s
// expect:
// expect: File: calls.s
// expect: Compiling......
#warning AssignedButNeverUsed 0
integer x
string s[10] = ""
integer proc Next(integer a)
    return(a + 1)
end
string proc Name()
    return("ab")
end
proc Main()
    x = Next(x) * 2
    x = CurrChar() + 1
    s = Name() + "c"
end
// expect: Writing output to file 'calls.mac'
// expect hex: calls.mac ffff 5175656e7a 7b30 00 1d000000 ffffffff ffffffff ffffffff
// expect hex: calls.mac 0000 00000000 1a00 00000000 4600 1a000000 0000 0000 0000
// expect hex: calls.mac 1a00 0100 1400 1d00 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: calls.mac 00000000 0000 00000000000000000000
// expect hex: calls.mac 950400 ab0c d6 97
// expect hex: calls.mac ba02006162 97
// expect hex: calls.mac 960101
// expect hex: calls.mac ad00 9d 991000 9d a602 dd b600
// expect hex: calls.mac f816 d6 b600
// expect hex: calls.mac ae0400 9d aafffe 9d 991700 bcff 9d a663 c1ff bc0a
// expect hex: calls.mac 97
