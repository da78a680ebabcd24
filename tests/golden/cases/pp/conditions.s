// Conditions on predefined symbols, a -d constant and #define'd constants choose the
// branches; directive names are case-insensitive. Only the integers of taken branches are
// compiled, each holding its own number; the wrong ones would hold 0x55.
// args: -q -dLEVEL=3 conditions.s
// expect:
// expect: File: conditions.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
#ifdef WIN32
integer a = 1
#else
integer wrong1 = 0x55
#endif
#IFDEF NoSuchName
integer wrong2 = 0x55
#Else
integer b = 2
#EndIf
#if defined(WIN32)
integer c = 3
#endif
#If EDITOR_VERSION >= 0x4500
integer d = 4
#ENDIF
#define LIMIT 10
#if LIMIT > 5
integer e = 5
#else
integer wrong3 = 0x55
#endif
#if LEVEL > 5
integer wrong4 = 0x55
#endif
#ifndef _UI_MACRO_
integer wrong5 = 0x55
#endif
#ifdef _UI_MACRO_
#define Letter 'A'
#endif
integer f = Letter
// expect: Writing output to file 'conditions.mac'
// The header: signature, no entry points, blocks (key data 0 at 0, publics 4 at 0, code
// 24 at 4), no raw text; then the empty publics area and the six integers.
// expect hex: conditions.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: conditions.mac 0000 00000000 0400 00000000 1800 04000000 0000 0000 0000
// expect hex: conditions.mac 04000000
// expect hex: conditions.mac 01000000 02000000 03000000 04000000 05000000 41000000
