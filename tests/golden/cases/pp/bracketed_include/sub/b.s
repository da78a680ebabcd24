#ifdef c
integer d = 3
#else
integer c = 3
#endif
