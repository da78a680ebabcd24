// A variable known only to internal sources is unknown in a macro source.
// args: -q internal_only.s
// expect:
// expect: File: internal_only.s
// expect: Compiling....
config
    PathToExe = "vke"   // expect message 336 at 5: configuration variable expected
endconfig
// expect exit: 2
// expect no file: internal_only.mac
