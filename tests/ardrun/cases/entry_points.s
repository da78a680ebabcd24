// WhenLoaded, Main and WhenPurged run in that order, as loading, running and unloading a
// macro would; halt ends Main only.
proc WhenLoaded()
    Message("loaded")                      // expect: loaded
end

proc Main()
    Message("main")                        // expect: main
    halt
    Message("after halt")
end

proc WhenPurged()
    Message("purged")                      // expect: purged
end
