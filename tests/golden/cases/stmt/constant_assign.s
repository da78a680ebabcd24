// A named constant cannot be the target of an assignment: an error at its name, and
// compilation goes on (the next statement is compiled; nothing is written).
// args: -q constant_assign.s
// expect:
// expect: File: constant_assign.s
// expect: Compiling....
constant Limit = 3
proc Main()
  Limit = 4     // expect message 210 at 3: Constant identifier not allowed
  break         // expect message 208 at 3: 'Break' statement only allowed in loops
end
// expect exit: 2
// expect no file: constant_assign.mac
