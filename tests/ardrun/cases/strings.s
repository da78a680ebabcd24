// Strings: stores cut to the capacity, joins, substrings, part stores, comparisons,
// characters, str(), formatted items and the string commands.
string s[20], t[5], e[10]
integer n, k

proc Main()
    string u[40]
    s = "hello"
    t = "world!"
    Message(t; length(t))                                   // expect: world 5
    u = s + " " + t
    Message(u; length(u))                                   // expect: hello world 11
    u = s + t + s + t + s + t + s + t + s + t
    Message(length(u); u[31..40])                           // expect: 40 helloworld
    n = 2
    k = 3
    Message(s[2:3]; s[n:k]; s[2..4]; s[n..k + n]; s[1]; s[n])   // expect: ell ell ell ello h e
    Message("[", s[0:2], "][", s[4:10], "][", s[6:1], "][", s[n:0], "]")  // expect: [][lo][][]
    e = "abcdef"
    e[2:3] = "XY"
    Message(e)                                              // expect: aXYef
    // The count a part store s[i..j] = v pushes is i - j - 1 by the rules and j - i + 1 by
    // the read form; the machine takes a negative count by its magnitude, so either count
    // replaces positions i to j (and e[4..2] position 4).
    e = "abcdef"
    e[2..4] = "Z"
    Message(e)                                              // expect: aZef
    e = "abcdef"
    e[n..k] = "123"
    Message(e)                                              // expect: a123def
    e = "abcdef"
    e[4..2] = "x"
    Message(e)                                              // expect: abcxef
    e = "abcdef"
    e[3] = "-"
    Message(e)                                              // expect: ab-def
    e = "abcdef"
    e[7] = "gh"
    Message(e)                                              // expect: abcdefgh
    e = "abcdefghij"
    e[11:0] = "KLM"
    Message(e)                                              // expect: abcdefghij
    Message("abc" < "abd"; "ab" < "abc"; s == "hello"; s <> "hello"; s > "help"; t >= "world"; "" < s)  // expect: 1 1 1 0 0 1 1
    n = 66
    Message(chr(n); chr(n) + "c"; asc(s); asc("Q"); asc(s + "x"))   // expect: B Bc 104 81 104
    Message(length(""); length("abc"); length(chr(n)); length(s + t))  // expect: 0 3 1 10
    n = -255
    Message(str(n); str(n, 16); str(255, 16); str(5, 2); str(0))    // expect: -255 ffffff01 ff 101 0
    n = 42
    Message("[", n:5, "][", n:-5, "][", n:0, "][", n:1, "]")       // expect: [   42][42   ][42][42]
    Message("[", s:8, "][", s:-8, "][", s:3, "]")                  // expect: [   hello][hello   ][hello]
    Message("[", n:6:"0", "][", n:-6:"*", "][", 255:4:"0":16, "][", s:7:".", "]")  // expect: [000042][42****][00ff][..hello]
    u = Format(n:4; s)
    Message(u)                                              // expect:   42 hello
    Write("a")
    Write("b", 1)
    WriteLine()
    Write("open")
    Message("msg")                                          // expect: ab1
                                                            // expect: open
                                                            // expect: msg
    WriteLine("x"; 1)                                       // expect: x 1
    Message(Lower("MiXeD"), Upper("MiXeD"))                 // expect: mixedMIXED
    Message(SubStr(s, 2); SubStr(s, 2, 2); SubStr(s, 9))    // expect: ello el 
    Message(Val("42"); Val(" -17 "); Val("12x"); Val("ff", 16))  // expect: 42 -17 0 255
    Message("[" + Trim("  a b  ") + "][" + LTrim(" a ") + "][" + RTrim(" a ") + "]")  // expect: [a b][a ][ a]
    Message(LeftStr(s, 2); RightStr(s, 3); LeftStr(s, 0); RightStr(s, 9))  // expect: he llo  hello
end
