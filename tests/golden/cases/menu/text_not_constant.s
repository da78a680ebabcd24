// An item text must be a constant string; the first one that is not ends the items. The
// message stands at the token after the text.
// args: -q text_not_constant.s
// expect:
// expect: File: text_not_constant.s
// expect: Compiling....
string s[5] = "abc"
menu M()
    "&One", BegLine()
    s
end  // expect message 212 at 1: constant string required
proc Main() M() end
// expect: .
// expect exit: 2
// expect no file: text_not_constant.mac
