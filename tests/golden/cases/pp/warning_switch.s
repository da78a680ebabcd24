// "#warning" turns a message number off and on again for everything after it: the first
// truncated string and the first "#warn" are silent, the later ones are reported.
// args: -q warning_switch.s
// expect:
// expect: File: warning_switch.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#warning StringTruncated 0
#Warning warndirective 0
string s[2] = "abc"
#warn quiet
#warning StringTruncated 1
#warning WarnDirective 0x10
string t[2] = "xyz"         // expect message 105 at 15,1: String truncated
#warn loud                  // expect message 109 at 7: Warn directive: loud
// expect: Writing output to file 'warning_switch.mac'
// expect exit: 1
// expect hex: warning_switch.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: warning_switch.mac 0000 00000000 0400 00000000 0800 04000000 0000 0000 0000
// expect hex: warning_switch.mac 04000000 0200 6162 0200 7879
