// Three nested conditionals inside a false one are skipped with it, "#else" branches
// included, and the "#else" of the outer one is compiled.
// args: -q nested_skip.s
// expect:
// expect: File: nested_skip.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#if 0
  #ifdef WIN32
    #if 1
      #ifndef Nothing
integer wrong1 = 0x55
      #else
integer wrong2 = 0x55
      #endif
    #else
integer wrong3 = 0x55
    #endif
  #endif
#else
integer a = 1
#endif
integer b = 2
// expect: Writing output to file 'nested_skip.mac'
// expect hex: nested_skip.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: nested_skip.mac 0000 00000000 0400 00000000 0800 04000000 0000 0000 0000
// expect hex: nested_skip.mac 04000000 01000000 02000000
