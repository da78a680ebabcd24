// A key bound again to other code keeps its first binding; the same binding again is silent.
// args: -q duplicate.s
// expect:
// expect: File: duplicate.s
// expect: Compiling...
<F2>        BegLine()
<F2>        EndLine()   // expect message 106 at 1: Duplicate key defined... ignored
<Ctrl K><B> BegLine()
<Ctrl K>    EndLine()   // expect message 106 at 1: Duplicate key defined... ignored
<Ctrl K><B> BegLine()
<F2>        BegLine()
// expect: Writing output to file 'duplicate.mac'
// expect exit: 1
// expect hex: duplicate.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff ff ff
// expect hex: duplicate.mac ff ff ff ff ff ff ff ff 21 00 00 00 00 00 1a 00 21 00
// expect hex: duplicate.mac 00 00 00 00 3b 00 00 00 00 00 00 00 00 00
// F2 BegLine (3); Ctrl K and its second keys, B BegLine (3)
// expect hex: duplicate.mac 01 00 1f 00 00 00 00 02 00 71 10 6b 02 03 00 00 00 0f 00 00 80
// expect hex: duplicate.mac 03 02 4b 00 01 00 42 00 03 00 00 00
// expect hex: duplicate.mac 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00 00 00 00 08
// expect hex: duplicate.mac 2b 2b 6d 61 69 6e 2b 2b
