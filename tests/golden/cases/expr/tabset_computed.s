// tabset of a computed string is "constant string required", at the token after the
// argument (the ")"); compilation goes on.
// args: -q tabset_computed.s
// expect:
// expect: File: tabset_computed.s
// expect: Compiling....
proc Main()
  string s[5] = "1 2"
  PushKeyStr(tabset(s))  // expect message 212 at 22: constant string required
end
// expect exit: 2
// expect no file: tabset_computed.mac
