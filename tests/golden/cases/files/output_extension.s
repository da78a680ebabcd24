// The output's extension is always replaced by ".mac".
// args: -q output_extension.s out.xyz
// expect:
// expect: File: output_extension.s
// expect: Compiling....
proc Main() end
// expect: Writing output to file 'out.mac'
// expect hex: out.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: out.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: out.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: out.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: out.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
