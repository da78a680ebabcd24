// An option the table lacks is reported and skipped as one token; `proc` starts an option
// too. `height` is known but not in a menu: it is reported at the token after it, and that
// token is skipped as well, so its value is then read as the first item.
// args: -q unknown_option.s
// expect:
// expect: File: unknown_option.s
// expect: Compiling....
menu M()
    autoclose     // expect message 207 at 5: Unknown menu option 'autoclose'
    proc          // expect message 207 at 5: Unknown menu option 'proc'
    height = "x"  // expect message 207 at 12: Unknown menu option 'height'
end
proc Main() M() end
// expect: .
// expect exit: 2
// expect no file: unknown_option.mac
