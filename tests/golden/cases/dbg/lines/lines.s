#include "util.h"
integer total
string name[8]
proc Main()
    integer i
    i = 2 * 3
    while i > 0
        Bump(total)
        i = i - 1
    endwhile
end
// Line entries follow the code: Bump's statement and end move down by 3 when its empty
// ENTER goes (0 and 3, end on its RET at 0xb); in Main the statement "i = 2 * 3" keeps its
// entry at 0x1d although its code was folded there, and the entries after the while's JF
// and JMP each move down one byte per shortened jump (Bump(total) 0x29 -> 0x28, i = i - 1
// 0x30 -> 0x2f, end 0x38 -> 0x36, the RET). The included file is number 2 (its procedure,
// parameter and lines carry it); after it file 1 is current again. Procedures are numbered
// in order; each lists its variables' count and first index; globals come last.
// args: -q -v lines.s
// expect:
// expect: File: lines.s
// expect: Compiling.....
// expect message 2 at 3,8: 'name' is assigned a value but never used
// expect: Writing output to file 'lines.mac'
// header: Main at 0x1a; publics 26 at 0, code 55 at 26
// expect hex: lines.mac ff ff 51 75 65 6e 7a 7b 30 00 1a 00 00 00 ff ff ff ff
// expect hex: lines.mac ff ff ff ff ff ff ff ff 00 00 00 00 00 00 1a 00 00 00
// expect hex: lines.mac 00 00 37 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: lines.mac 1a 00 01 00 14 00 1a 00 01 00 00 00 00 00 00 00 00 08
// expect hex: lines.mac 2b 2b 6d 61 69 6e 2b 2b
// code: Bump (ENTERARGS 4, n = n + 1, RET), total, name (length 0, 8 bytes), Main
// expect hex: lines.mac 95 04 00 ab 0c 9d ab 0c b2 d6 b9 97 00 00 00 00 00 00
// expect hex: lines.mac 00 00 00 00 00 00 00 00 96 04 00 a6 06 b4 fc ab fc 9d
// expect hex: lines.mac a4 ea d3 0f ae 0c 00 9d 99 00 00 ab fc d7 b4 fc d1 ec
// expect hex: lines.mac 97
// the debugger block
// expect hex: lines.mac ff ff 51 75 65 6e 7a 7b 30 04 00 00 00 00 00 00 00 00
// expect hex: lines.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// expect hex: lines.mac 00 00 00 00 00 00 00 00 00 00 00 00 00 00
// record "   2   2   2   9   2"
// expect hex: lines.mac 14 20 20 20 32 20 20 20 32 20 20 20 32 20 20 20 39 20 20 20 32
// record "   12821   0lines.s"
// expect hex: lines.mac 13 20 20 20 31 32 38 32 31 20 20 20 30 6c 69 6e 65 73 2e 73
// record "   22821   0util.h"
// expect hex: lines.mac 12 20 20 20 32 32 38 32 31 20 20 20 30 75 74 69 6c 2e 68
// record " 2   1   0   b   1   0   0   2Bump"
// expect hex: lines.mac 22 20 32 20 20 20 31 20 20 20 30 20 20 20 62 20 20 20 31 20 20 20 30 20 20 20 30 20 20 20 32 42 75 6d 70
// record " 1   2  1a  36   1   1   0   2Main"
// expect hex: lines.mac 22 20 31 20 20 20 32 20 20 31 61 20 20 33 36 20 20 20 31 20 20 20 31 20 20 20 30 20 20 20 32 4d 61 69 6e
// record " 2       c c12   0n"
// expect hex: lines.mac 13 20 32 20 20 20 20 20 20 20 63 20 63 31 32 20 20 20 30 6e
// record " 1fffffffc  12   0i"
// expect hex: lines.mac 13 20 31 66 66 66 66 66 66 66 63 20 20 31 32 20 20 20 30 69
// record " 1       c  12   0total"
// expect hex: lines.mac 17 20 31 20 20 20 20 20 20 20 63 20 20 31 32 20 20 20 30 74 6f 74 61 6c
// record " 1      10  28   8name"
// expect hex: lines.mac 16 20 31 20 20 20 20 20 20 31 30 20 20 32 38 20 20 20 38 6e 61 6d 65
// record " 2   0   1"
// expect hex: lines.mac 0a 20 32 20 20 20 30 20 20 20 31
// record " 2   3   2"
// expect hex: lines.mac 0a 20 32 20 20 20 33 20 20 20 32
// record " 2   b   3"
// expect hex: lines.mac 0a 20 32 20 20 20 62 20 20 20 33
// record " 1  1a   4"
// expect hex: lines.mac 0a 20 31 20 20 31 61 20 20 20 34
// record " 1  1d   6"
// expect hex: lines.mac 0a 20 31 20 20 31 64 20 20 20 36
// record " 1  21   7"
// expect hex: lines.mac 0a 20 31 20 20 32 31 20 20 20 37
// record " 1  28   8"
// expect hex: lines.mac 0a 20 31 20 20 32 38 20 20 20 38
// record " 1  2f   9"
// expect hex: lines.mac 0a 20 31 20 20 32 66 20 20 20 39
// record " 1  36   b"
// expect hex: lines.mac 0a 20 31 20 20 33 36 20 20 20 62
