// The modifier strref is refused (error 230, the parameter becomes strptr); a word that
// is no modifier is an undefined symbol (fatal).
// args: -q dll_modifier_errors.s
// expect:
// expect: File: dll_modifier_errors.s
// expect: Compiling...
dll "lib"
  proc H(string s : strref) // expect message 230 at 21: Incompatible modifier 'strref'
  proc J(integer i : huge) // expect message 335 at 22: Undefined symbol 'huge' encountered
end
// expect no file: dll_modifier_errors.mac
// expect exit: 2
