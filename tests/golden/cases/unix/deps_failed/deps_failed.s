proc Main()
  x = 1
end
// A compilation that fails writes no dependency file: the one an earlier run left stays as
// it was (and the compiled file it named is gone, so make rebuilds).
// args: -q --deps deps_failed.s
// expect:
// expect: File: deps_failed.s
// expect: Compiling....
// expect message 335 at 2,3: Undefined symbol 'x' encountered
// expect exit: 2
// expect no file: deps_failed.mac
