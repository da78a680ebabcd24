// Code that only arguments of built-in commands reach: a procedure passed to Hook and a
// menu passed to MenuStr. No call, key or menu call leads to them.
integer g_saves

proc CountSave()
    g_saves = g_saves + 1
end

menu Picks()
    "&First", BegLine()
    "&Second", Message("second")
end

proc Main()
    Hook(1, CountSave)
    Message(MenuStr(Picks, 2))
end
