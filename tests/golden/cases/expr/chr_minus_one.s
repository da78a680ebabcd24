// chr() of -1 is below its range: "constant out of range" at the argument.
// args: -q chr_minus_one.s
// expect:
// expect: File: chr_minus_one.s
// expect: Compiling....
proc Main()
  PutChar(chr(-1))  // expect message 340 at 15: constant out of range
end
// expect exit: 2
// expect no file: chr_minus_one.mac
