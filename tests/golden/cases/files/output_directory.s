// An existing directory as the output name receives the source's name with ".mac".
// mkdir: build
// args: -q output_directory.s build
// expect:
// expect: File: output_directory.s
// expect: Compiling....
proc Main() end
// expect: Writing output to file 'build/output_directory.mac'
// expect hex: build/output_directory.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: build/output_directory.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: build/output_directory.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: build/output_directory.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: build/output_directory.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
