// Options must come before the source: a -m after it is the output name (".mac" added),
// and no map file is written.
// args: -q option_after_source.s -m
// expect:
// expect: File: option_after_source.s
// expect: Compiling....
proc Main() end
// expect: Writing output to file '-m.mac'
// Main (a lone RET) at 0 and the publics area with "++main++".
// expect hex: -m.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: -m.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: -m.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: -m.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: -m.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
