forward proc Third()
menu Pick()
    title = "Pick one"
    history
    x = 5
    y = 3
    "&First",   BegLine(),  CloseBefore,    "the first item"
    "&Second",  EndLine(),  iif(isBlockMarked(), _MF_ENABLED_, _MF_GRAYED_)
    "", , Divide
    "&Third" [Format(3:4):8], Third(), DontClose
end
menubar MainMenu()
    "&File", Pick()
    "&Edit", Pick()
end
proc Third()
    integer n = Pick()
    Warn(n)
end
proc Main()
    MainMenu()
end
