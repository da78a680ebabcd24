// A name that is no configuration variable ends the run.
// args: -q unknown_variable.s
// expect:
// expect: File: unknown_variable.s
// expect: Compiling....
config
    TabWidht = 4        // expect message 336 at 5: configuration variable expected
    TabWidth = 4
endconfig
// expect exit: 2
// expect no file: unknown_variable.mac
