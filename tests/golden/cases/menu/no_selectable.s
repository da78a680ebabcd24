// A menu of divider and skipped lines only has nothing to choose.
// args: -q no_selectable.s
// expect:
// expect: File: no_selectable.s
// expect: Compiling....
menu M()  // expect message 220 at 1: No selectable menu options defined
    "", , Divide
    "-", , Skip
end
proc Main() M() end
// expect: .
// expect exit: 2
// expect no file: no_selectable.mac
