helpdef KeyAssignments
    title = "Keys"
    x = 2
    y = 3
    width = 40
    height = 10
    "<F1>  help"
    "<F2>  aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    ""
end
datadef Lines
    "first line"
    "second  line   with    runs"
    "\t\x01\xff"
end
proc Main()
    QuickHelp(KeyAssignments)
    InsertData(Lines)
end
