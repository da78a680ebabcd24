// A false "#if" skips nested "#ifexist" and "#ifnexist" blocks as conditionals of their
// own: their "#else" and "#endif" do not end the outer block, and nothing is looked up
// (the first names this very file, the second a file that is not there).
// args: -q nested_skip_exist.s
// expect:
// expect: File: nested_skip_exist.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#if 0
  #ifexist "nested_skip_exist.s"
integer wrong1 = 0x55
  #else
integer wrong2 = 0x55
  #endif
integer wrong3 = 0x55
  #ifnexist "missing.s"
integer wrong4 = 0x55
  #else
integer wrong5 = 0x55
  #endif
integer wrong6 = 0x55
#else
integer a = 1
#endif
integer b = 2
// expect: Writing output to file 'nested_skip_exist.mac'
// expect hex: nested_skip_exist.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: nested_skip_exist.mac 0000 00000000 0400 00000000 0800 04000000 0000 0000 0000
// expect hex: nested_skip_exist.mac 04000000 01000000 02000000
