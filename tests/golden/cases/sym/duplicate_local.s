// A name declared twice in one procedure is a duplicate, even when one is a parameter.
// args: -q duplicate_local.s
// expect:
// expect: File: duplicate_local.s
// expect: Compiling....
proc P(integer n)
  string t[2]
  integer T  // expect message 327 at 11: duplicate identifier 'T'
end
// expect exit: 2
// expect no file: duplicate_local.mac
