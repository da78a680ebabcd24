// A join after an iif whose branch is a computed character builds in a temporary of its
// own: the other branch's literal and the locals beside the character's temporary keep
// their values (found by the differential test: the join appended in place).
integer g, h

proc Main()
    string w[10]
    integer canary
    canary = 12345
    h = 66
    w = iif(g, chr(h), "xy") + "z"
    Message(w; canary)                     // expect: xyz 12345
    w = iif(g, chr(h), "xy") + "z"
    Message(w; canary)                     // expect: xyz 12345
    g = 1
    w = iif(g, chr(h), "xy") + "z"
    Message(w; canary)                     // expect: Bz 12345
    w = iif(g, chr(h), "xy") + "0123456789"
    Message(w; canary)                     // expect: B012345678 12345
end
