#define LEVEL 3
#if LEVEL > 2 and defined(FUZZ)
#message "fuzzing"
#warn "level high"
#endif
#if EDITOR_VERSION >= 0x4500
$ version line
#else
#error "old"
#endif
#warning InfiniteLoop off
#ifdef WIN32
constant C1 = 1, C2 = C1 shl 4, C3 = C2 | 0xF0
#endif
proc Main()
    #if 1
    Message(C3)
    #endif
    loop
    endloop
end
