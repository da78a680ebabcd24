// Main is a procedure: a menu of that name is a redeclaration, reported and compiled on.
// args: -q main_menu.s
// expect:
// expect: File: main_menu.s
// expect: Compiling....
menu Main()  // expect message 217 at 6: Error in redeclaration of 'Main'
  "Top", BegLine()
end
// expect exit: 2
// expect no file: main_menu.mac
