// Computed strings: a join builds in one 255-character temporary, substrings go through a
// temporary of the capacity they can fill, comparisons pick string or integer instructions.
// args: -q string_code.s
// expect:
// expect: File: string_code.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
string s[20] = "abc", t[20] = ""
integer n = 3
proc Main()
    t = s + "ab" + t + "c"
    t = s[2]
    t = s[2..4]
    t = s[1..n]
    n = s < "abd"
    n = "a" == chr(n)
end
// expect: Writing output to file 'string_code.mac'
// expect hex: string_code.mac ffff 5175656e7a 7b30 00 30000000 ffffffff ffffffff ffffffff
// expect hex: string_code.mac 0000 00000000 1a00 00000000 ab00 1a000000 0000 0000 0000
// expect hex: string_code.mac 1a00 0100 1400 3000 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: string_code.mac 0300 616263 0000000000000000000000000000000000
// expect hex: string_code.mac 00000000000000000000000000000000000000000000
// expect hex: string_code.mac 03000000
// expect hex: string_code.mac 960101
// expect hex: string_code.mac ae1600 9d ae0000 9d aafffe cd bcff 9d ba02006162 beff 9d ae1600 beff
// expect hex: string_code.mac 9d a663 c1ff bc14
// expect hex: string_code.mac ae1600 9d ae0000 9d a602 9d 91 aafdff c201 bc14
// expect hex: string_code.mac ae1600 9d ae0000 9d a602 9d a604 9d aafbff c203 bc14
// expect hex: string_code.mac ae1600 9d ae0000 9d 91 91 ad2c e1 dc d6 9d aaeaff c214 bc14
// expect hex: string_code.mac ae0000 9d ba0300616264 ed b62c
// expect hex: string_code.mac a661 9d ad2c f1 b62c
// expect hex: string_code.mac 97
