// --max-steps stops a macro that runs away.
// args: --max-steps 1000
proc Main()
    integer n
    loop
        n = n + 1
    endloop
end
// ENTER (0x0000), then four instructions a round from 0x0003: after 1000 instructions the
// JMPS at 0x0008 is the next to run.
// expect exit: 3
// expect stderr: ardrun: stop_steps.mac: runtime stop at 0x0008 in Main: the step limit of 1000 instructions is reached
