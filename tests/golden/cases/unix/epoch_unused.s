// A compilation that stamps nothing (a compiled macro file holds no current time) does
// not read SOURCE_DATE_EPOCH, so a value that is no number changes nothing here.
// env: SOURCE_DATE_EPOCH=yesterday
// args: -q epoch_unused.s
// expect:
// expect: File: epoch_unused.s
proc Main() end
// expect: Compiling....
// expect: Writing output to file 'epoch_unused.mac'
// expect hex: epoch_unused.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: epoch_unused.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: epoch_unused.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: epoch_unused.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: epoch_unused.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
