// A command that the simulated editor does not have stops the run (exit status 3) with
// its name and number, the code offset and the source line.
// compile: -v
proc Main()
    Message("before")                      // expect: before
    Find("x", "i")
    Message("after")
end
// Find+ stands at 0x0015: the first Message (LDLITSTR, 9 bytes; CMDEXT1, 2), the two
// arguments (LDLITSTR and PUSH, 5 bytes each).
// expect exit: 3
// expect stderr: ardrun: stop_not_simulated.mac: runtime stop at 0x0015 in Main (stop_not_simulated.s line 6): command Find+ (number 1098) is not simulated
