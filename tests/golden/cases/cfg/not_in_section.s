// HelpFile may be set by a macro but not in a section.
// args: -q not_in_section.s
// expect:
// expect: File: not_in_section.s
// expect: Compiling....
config
    HelpFile = "myhelp" // expect message 319 at 5: Option may not be set within Config/EndConfig
endconfig
// expect exit: 2
// expect no file: not_in_section.mac
