// x <> 0 of an and/or of integers: an assignment stores 0 or 1 (found by the differential
// test: the value 128 was stored). The value itself, where nothing converts it, is the
// unconverted one, as the rules give it for `and` and `or` (see tests/diff/README.md).
integer v

proc Main()
    integer x
    v = 5
    x = (v and 128) <> 0
    Message(x; ((v and 128) <> 0) + 0)     // expect: 1 1
    x = (v or 0) <> 0
    Message(x)                             // expect: 1
    v = 0
    x = (v and 128) <> 0
    Message(x)                             // expect: 0
end
