#include "util.inc"
#warn "careful"
proc Main()
    integer n = 12ab
    Message(n)
end
// --diagnostics=json: one JSON object per message line on standard error, with the file,
// line, column, class, the code the console shows (as a number) and the text, quotes and
// backslashes escaped.
// args: -q --diagnostics=json json.s
// expect:
// expect: File: json.s
// expect: Compiling...
// expect: File: util.inc
// expect: File: json.s
// expect: .
// expect stderr: {"file":"util.inc","line":1,"column":10,"class":"note","number":7,"text":"Message directive: say \"hi\" \\ there"}
// expect stderr: {"file":"json.s","line":2,"column":7,"class":"warning","number":1109,"text":"Warn directive: careful"}
// expect stderr: {"file":"json.s","line":4,"column":17,"class":"error","number":2205,"text":"invalid number"}
// expect exit: 2
