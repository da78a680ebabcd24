proc Foo()
    BegLine() BegLine() BegLine() BegLine() BegLine() BegLine()
    BegLine() BegLine() BegLine() BegLine() BegLine()
end
// Every file the run writes is a target: the compiled file first, then the map file of -m.
// The compilation is that of map/foo_12, so the same bytes (the map names this source).
// args: -q -m --deps deps_targets.s
// expect:
// expect: File: deps_targets.s
// expect: Compiling....
// expect message 1 at 1,6: 'Foo' declared but never used
// expect: Writing output to file 'deps_targets.mac'
// expect file: deps_targets.mac.d
// expect file: deps_targets.map
// expect hex: deps_targets.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: deps_targets.mac ff ff ff ff ff ff ff ff 00 00 00 00 00 00 1a 00 00 00
// expect hex: deps_targets.mac 00 00 0c 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: deps_targets.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: deps_targets.mac 2b 2b 6d 61 69 6e 2b 2b
// expect hex: deps_targets.mac 03 03 03 03 03 03 03 03 03 03 03 97
