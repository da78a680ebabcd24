forward proc Later()
proc Main()
    Later()
end
// An error found at the end of the source stops the compiled file, not the map: it is
// complete, summary included.
// args: -q -m error_keeps_map.s
// expect:
// expect: File: error_keeps_map.s
// expect: Compiling....
// expect message 224 at 1,14: 'Later' declared but not defined
// expect exit: 2
// expect file: error_keeps_map.map
// expect no file: error_keeps_map.mac
