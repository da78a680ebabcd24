// A value outside its range is an error followed by the range line; booleans are 0 to 1.
// args: -q out_of_range.s
// expect:
// expect: File: out_of_range.s
// expect: Compiling....
config
    TabWidth = 0        // expect message 223 at 16: Value out of range
// expect: min 1  max 255  actual 0
    Insert = 2          // expect message 223 at 14: Value out of range
// expect: min 0  max 1  actual 2
    PrintCopies = 70000 // expect message 223 at 19: Value out of range
// expect: min 1  max 65535  actual 70000
endconfig
// expect exit: 2
// expect no file: out_of_range.mac
