// The output name is settled after the source is opened and again when the output is
// opened. When the name the first settling gives is itself a directory, the second one
// puts the file inside it.
// mkdir: build
// mkdir: build/output_directory_twice.mac
// args: -q output_directory_twice.s build
// expect:
// expect: File: output_directory_twice.s
// expect: Compiling....
proc Main() end
// expect: Writing output to file 'build/output_directory_twice.mac/output_directory_twice.mac'
// expect hex: build/output_directory_twice.mac/output_directory_twice.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: build/output_directory_twice.mac/output_directory_twice.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: build/output_directory_twice.mac/output_directory_twice.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: build/output_directory_twice.mac/output_directory_twice.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: build/output_directory_twice.mac/output_directory_twice.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
