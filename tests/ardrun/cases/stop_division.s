// Division by zero at run time stops the run; folded by the compiler it gives 0 with a
// warning (the compile ends with exit status 1 and the file is written).
integer z
proc Main()
    Message(7 / 0; 7 mod 0)                // expect: 0 0
    Message(7 / z)
end
// The DIV stands at 0x0029: ENTER 257 (3 bytes) for the join's temporary, the first
// Message (30 bytes), then LDLITBYTE 7, PUSH and LDGLBINTB z (5 bytes).
// expect compile exit: 1
// expect exit: 3
// expect stderr: ardrun: stop_division.mac: runtime stop at 0x0029 in Main: division by zero
