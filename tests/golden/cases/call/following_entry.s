// A command without arguments whose call has arguments uses the entry after it:
// AbandonFile() is 328 in any letter case, AbandonFile(1) is AbandonFile+ (345, its
// argument by PUSHLONG); isAutoLoaded with an argument is isAutoLoaded2 (1384), whose
// argument goes through a 255-character output temporary (PUSHOUTSTR).
// args: -q following_entry.s
// expect:
// expect: File: following_entry.s
// expect: Compiling....
proc Main()
  AbandonFile()
  abandonfile(1)
  ABANDONFILE()
  isAutoLoaded()
  isAutoLoaded("x")
end
// expect: Writing output to file 'following_entry.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: following_entry.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: following_entry.mac 00 00 00 00 00 00 1a 00 00 00 00 00 18 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: following_entry.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// ENTER 257; AbandonFile(): 328
// expect hex: following_entry.mac 96 01 01 f8 48
// abandonfile(1): LDONE, PUSHLONG, 345
// expect hex: following_entry.mac a5 a0 f8 59
// ABANDONFILE(): 328; isAutoLoaded(): 1383
// expect hex: following_entry.mac f8 48 fc 67
// isAutoLoaded("x"): LDLITSTR "x", PUSHOUTSTR -257 255, 1384; RET
// expect hex: following_entry.mac ba 01 00 78 a2 ff fe ff fc 68 97
