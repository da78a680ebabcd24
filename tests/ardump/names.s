// ardump names calls, menus, globals and locals from the debugger information.
string header[250] = "words"
integer count
integer total

integer proc CountWords(string text)
    string buf[200]
    integer i
    i = Length(text)
    return(i)
end

proc Tally()
    total = total + CountWords(header)
    count = count + 1
end

menu Choices()
    "&Tally", Tally()
end

proc Main()
    integer n
    Hook(1, Tally)
    n = Choices()
    Message(header)
end
