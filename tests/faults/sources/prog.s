// The source of the fault loops' plain compile and of -m -v: an include, globals of both
// types, procedures with locals and parameters, a help and a data definition, a key
// definition and a menu, so that every writer of the compiled file, the map file and the
// debugger information has something to write. The comment below fills the first read
// block (4095 bytes) so that it ends between two declarations: the public procedure after
// it is in the second block, and a source cut after the first block still compiles.
#include "util.inc"

integer g_count = 3
string g_name[40] = "loop"

helpdef LoopHelp
    title = "Loops"
    "A help text of two lines"
    "for the map file."
end

datadef LoopData
    "one"
    "two"
end

forward menu LoopMenu()

integer proc Twice(integer n)
    return (n * 2)
end

proc Main()
    integer i
    string s[20] = ""
    i = Twice(g_count)
    s = g_name + Str(i)
    Message(s)
    UtilShow(i)
    if i > 4
        LoopMenu()
    endif
end

menu LoopMenu()
    "&First", Main()
    "&Help", QuickHelp(LoopHelp)
end
/*
 * Padding line 000: the source goes on past the first block of 4095 bytes.
 * Padding line 001: the source goes on past the first block of 4095 bytes.
 * Padding line 002: the source goes on past the first block of 4095 bytes.
 * Padding line 003: the source goes on past the first block of 4095 bytes.
 * Padding line 004: the source goes on past the first block of 4095 bytes.
 * Padding line 005: the source goes on past the first block of 4095 bytes.
 * Padding line 006: the source goes on past the first block of 4095 bytes.
 * Padding line 007: the source goes on past the first block of 4095 bytes.
 * Padding line 008: the source goes on past the first block of 4095 bytes.
 * Padding line 009: the source goes on past the first block of 4095 bytes.
 * Padding line 010: the source goes on past the first block of 4095 bytes.
 * Padding line 011: the source goes on past the first block of 4095 bytes.
 * Padding line 012: the source goes on past the first block of 4095 bytes.
 * Padding line 013: the source goes on past the first block of 4095 bytes.
 * Padding line 014: the source goes on past the first block of 4095 bytes.
 * Padding line 015: the source goes on past the first block of 4095 bytes.
 * Padding line 016: the source goes on past the first block of 4095 bytes.
 * Padding line 017: the source goes on past the first block of 4095 bytes.
 * Padding line 018: the source goes on past the first block of 4095 bytes.
 * Padding line 019: the source goes on past the first block of 4095 bytes.
 * Padding line 020: the source goes on past the first block of 4095 bytes.
 * Padding line 021: the source goes on past the first block of 4095 bytes.
 * Padding line 022: the source goes on past the first block of 4095 bytes.
 * Padding line 023: the source goes on past the first block of 4095 bytes.
 * Padding line 024: the source goes on past the first block of 4095 bytes.
 * Padding line 025: the source goes on past the first block of 4095 bytes.
 * Padding line 026: the source goes on past the first block of 4095 bytes.
 * Padding line 027: the source goes on past the first block of 4095 bytes.
 * Padding line 028: the source goes on past the first block of 4095 bytes.
 * Padding line 029: the source goes on past the first block of 4095 bytes.
 * Padding line 030: the source goes on past the first block of 4095 bytes.
 * Padding line 031: the source goes on past the first block of 4095 bytes.
 * Padding line 032: the source goes on past the first block of 4095 bytes.
 * Padding line 033: the source goes on past the first block of 4095 bytes.
 * Padding line 034: the source goes on past the first block of 4095 bytes.
 * Padding line 035: the source goes on past the first block of 4095 bytes.
 * Padding line 036: the source goes on past the first block of 4095 bytes.
 * Padding line 037: the source goes on past the first block of 4095 bytes.
 */















































































































































public proc Extra()
    Message("in the second block")
end
