#include "util.inc"
#warn "careful"
proc Main()
    integer n = 12ab
    Message(n)
end
// --diagnostics=gnu: each message line goes to standard error as
// file:line:column: class: text [code], with the file named as the "File: " header names
// it; the console keeps everything else, so its headers still change with the file, and an
// open progress line still ends where the message line would have ended it.
// args: -q --diagnostics=gnu gnu.s
// expect:
// expect: File: gnu.s
// expect: Compiling...
// expect: File: util.inc
// expect: File: gnu.s
// expect: .
// expect stderr: util.inc:1:10: note: Message directive: from util [0007]
// expect stderr: gnu.s:2:7: warning: Warn directive: careful [1109]
// expect stderr: gnu.s:4:17: error: invalid number [2205]
// expect exit: 2
