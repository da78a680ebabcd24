// A dll block: header byte and the library name's offset, one slot per routine (32 for a
// routine without pascal, then its entry name's offset), then the names with their NULs.
// args: -q dll.s
// expect:
// expect: File: dll.s
// expect: Compiling...
dll "user32"
  proc F() : "ENTRY"
end
// expect: Writing output to file 'dll.mac'
// expect hex: dll.mac ff ff 51 75 65 6e 7a 7b 30 00 ff ff ff ff ff ff
// expect hex: dll.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: dll.mac 1a 00 00 00 00 00 17 00 1a 00 00 00 00 00 00 00
// expect hex: dll.mac 00 00 1a 00 01 00 14 00 ff ff 01 00 00 00 00 00
// expect hex: dll.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 80 0a 00 00
// expect hex: dll.mac 00 20 11 00 00 00 75 73 65 72 33 32 00 45 4e 54
// expect hex: dll.mac 52 59 00
