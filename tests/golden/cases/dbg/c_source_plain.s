integer g
// With -a outside an internal source, -v writes no debugger file.
// args: -q -a -v c_source_plain.s
// expect:
// expect: File: c_source_plain.s
// expect: Compiling...
// expect message 2 at 1,9: 'g' is assigned a value but never used
// expect: Writing output to file 'c_source_plain.c'
// expect file: c_source_plain.c
// expect file: c_source_plain.h
// expect no file: c_source_plain.mac
