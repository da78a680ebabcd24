forward keydef Keys
proc Handler()
    BegLine()
end
cmdmap Map
    flags = 3
    default = Handler()
    keydef = Keys
[BegLine]   EndLine()
[EndLine]   Handler()
[DelChar]   BegLine() EndLine()
end Map
keydef Keys
    <F1>        BegLine()
    <Ctrl F2>   Handler()
    <Ctrl K><X> EndLine()
end Keys
public proc Pub()
    Enable(Keys)
    Disable(Keys)
end
protected proc Prot()
    Pub()
end
