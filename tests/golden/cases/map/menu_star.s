menu M()
    "&Open", EndLine()
end
proc Main()
    M()
end
// With -a a menu is compiled in public mode: its map line carries the "*". The record is
// 28 bytes (header 10, name 2, no title 1, one hot key, the item 4 + 1 + 5 + 2 + 2); with
// -a the publics area keeps its 4-byte header only.
// args: -q -a -m menu_star.s
// expect:
// expect: File: menu_star.s
// expect: Compiling.....
// expect: Writing output to file 'menu_star.c'
// expect file: menu_star.map
// expect file: menu_star.c
// expect file: menu_star.h
