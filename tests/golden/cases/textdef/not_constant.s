// Every line of a definition is a constant string; a computed one is reported (at the token
// after it) and left out.
// args: -q not_constant.s
// expect:
// expect: File: not_constant.s
// expect: Compiling....
string s[5] = "abc"
datadef D
    "one"
    s + "x"
    "two"     // expect message 212 at 5: constant string required
end
proc Main() InsertData(D) end
// expect: .
// expect exit: 2
// expect no file: not_constant.mac
