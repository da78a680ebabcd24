// Public and protected procedures are listed after "++main++" in name order, kind 0 and 2.
// args: -q public_procs.s
// expect:
// expect: File: public_procs.s
protected proc R() end
public proc Q() end
// expect: Compiling.....
// expect: Writing output to file 'public_procs.mac'
// expect hex: public_procs.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: public_procs.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: public_procs.mac 38 00 00 00 00 00 02 00 38 00 00 00 00 00 00 00
// expect hex: public_procs.mac 00 00 38 00 03 00 14 00 ff ff 01 00 00 00 00 00
// expect hex: public_procs.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 0d 00 01 00
// expect hex: public_procs.mac 00 00 00 00 00 00 00 00 00 01 51 0d 00 00 00 02
// expect hex: public_procs.mac 00 00 00 00 00 00 00 00 01 52 97 97
