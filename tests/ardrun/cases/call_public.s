// --call runs a public procedure without parameters instead of Main.
// args: --call other
proc Main()
    Message("main")
end

public proc Other()
    Message("other")                       // expect: other
end
