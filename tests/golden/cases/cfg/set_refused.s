// Set of a variable the editor does not let a macro change is refused, naming the command
// and the variable as the settings table spells it, at the variable's name.
// args: -q set_refused.s
// expect:
// expect: File: set_refused.s
// expect: Compiling....
proc Main()
  Set(screenrows, 50)  // expect message 301 at 7: Cannot Set 'ScreenRows'
end
// expect exit: 2
// expect no file: set_refused.mac
