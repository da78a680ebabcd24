integer count = 2
string title[20] = "Map"
datadef D
    "abc"
    "a" + "bc"
end D
helpdef H
    "12345678901234567890"
    ""
    "x"
end
proc Foo()
    BegLine()
end
public proc Show()
    InsertData(D)
    QuickHelp(H)
end
<F2>  BegLine()
<F3>  BegLine() EndLine()
keydef Mine
<Escape>  EndLine()
<Enter>   BegLine() EndLine()
end Mine
cmdmap Map
[BegLine]  EndLine()
end Map
menu M()
    "&Open", EndLine()
    "&Down", Down(3)
end
proc Main()
    integer i
    i = count
    title = "x"
    M()
    Foo()
end
// Every kind of map line in the order the things are finished (data, help, procedures, the
// command map, the menu, then at the end the key tables: "unnamed" first, with its count
// word), the public procedure's "*", the Stack column (Main's local, 0 for data, help and
// key tables), and the summary: no CmdMap line in a .s source, Proc = 2 + 13 + 22 and the
// two key bodies that stay (3 + 3); publics 4 + 22 (++main++) + 18 (Show); variables 4 + 22.
// args: -q -m sections.s
// expect:
// expect: File: sections.s
// expect: Compiling...........
// expect message 2 at 33,13: 'i' is assigned a value but never used
// expect message 2 at 2,8: 'title' is assigned a value but never used
// expect message 1 at 21,8: 'Mine' declared but never used
// expect message 1 at 25,8: 'Map' declared but never used
// expect: Writing output to file 'sections.mac'
// expect file: sections.map
// expect file: sections.mac
