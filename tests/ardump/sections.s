// Every kind of body a compiled file holds: key bodies at the top level and in a key
// definition, a two-key sequence, a help-line key, a menu with a history body, argument
// fields and run-time flags, a command map that nothing runs, a help and a data
// definition. ardump lists every statement of it as code.
integer g_level = 2

keydef Numbers
<1>     g_level = 1
        Message("one")
<2>     g_level = 2
end

helpdef AboutHelp
    title = "About"
    "First line"
    "Second line"
end

datadef Template
    "// created"
end

proc Raise(integer step)
    g_level = g_level + step
end

menu Levels()
    history = g_level
    "&Low" [g_level:3], Raise(-1), iif(g_level > 1, 0, 1)
    "&High", Raise(1)
    "", , divide
    "&Help", QuickHelp(AboutHelp)
end

cmdmap Keep
    default = Raise(0)
    [BegLine] g_level = 0
              Message("begin")
    [BegFile] Raise(2)
end

<Alt L>         Levels()
<Ctrl Q><L>     Raise(1)
                InsertData(Template)
<Ctrl Q><N>     Enable(Numbers)
<Alt HelpLine>  "Alt: L levels"

proc Main()
    Levels()
end
