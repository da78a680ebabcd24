// A section must come before anything that places bytes in the image.
// args: -q declaration_first.s
// expect:
// expect: File: declaration_first.s
// expect: Compiling...
integer counter = 0
config                  // expect message 303 at 1: No declarations allowed before configuration
    TabWidth = 4
endconfig
// expect exit: 2
// expect no file: declaration_first.mac
