// A dll block's library name and entry names are constant strings; anything else is
// "constant string required" at the token after it (here the routine's name follows the
// library name, and "end" the entry name).
// args: -q dll_name_not_constant.s
// expect:
// expect: File: dll_name_not_constant.s
// expect: Compiling...
string lib[8] = "user32"
dll lib
  proc F() : 5  // expect message 212 at 3: constant string required
end             // expect message 212 at 1: constant string required
// expect exit: 2
// expect no file: dll_name_not_constant.mac
