// A name after end that is not the procedure's own is "identifier '%s' expected"
// (fatal) with the procedure's name.
// args: -q end_other_name.s
// expect:
// expect: File: end_other_name.s
// expect: Compiling.....
proc Main()
end
proc Second()
end Main // expect message 336 at 5: identifier 'Second' expected
// expect no file: end_other_name.mac
// expect exit: 2
