// A library name in angle brackets loses them and makes the header byte 192; a pascal
// routine's slot byte is 0; a routine without ":" uses its own name as entry name.
// args: -q dll_angled.s
// expect:
// expect: File: dll_angled.s
// expect: Compiling...
dll "<kernel32>"
  proc pascal G(integer n)
  proc H() : "HH"
end
// expect: Writing output to file 'dll_angled.mac'
// expect hex: dll_angled.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: dll_angled.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: dll_angled.mac 1a 00 00 00 00 00 1d 00 1a 00 00 00 00 00 00 00
// expect hex: dll_angled.mac 00 00 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00
// expect hex: dll_angled.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b c0 0f 00 00
// expect hex: dll_angled.mac 00 00 18 00 00 00 20 1a 00 00 00 6b 65 72 6e 65
// expect hex: dll_angled.mac 6c 33 32 00 47 00 48 48 00
