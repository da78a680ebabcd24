dll "<kernel32>"
    integer proc GetTickCount() : "GetTickCount"
    proc Sleep(integer ms) : "Sleep"
end
proc Main()
    Sleep(GetTickCount() / 1000)
end
