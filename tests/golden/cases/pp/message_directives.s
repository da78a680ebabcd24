// "#message" is a note, "#warn" a warning, "#error" ends the run; each takes one token: a
// string's characters, a name's spelling, a number's digits.
// args: -q message_directives.s
// expect:
// expect: File: message_directives.s
// expect: Compiling...
#message "Hello, world"     // expect message 7 at 10: Message directive: Hello, world
#message 0x1F               // expect message 7 at 10: Message directive: 0x1F
#warn Careful               // expect message 109 at 7: Warn directive: Careful
#error "Stop here"          // expect message 350 at 8: Error directive: Stop here
integer never = 1
// expect exit: 2
// expect no file: message_directives.mac
