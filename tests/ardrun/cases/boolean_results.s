// Assignments of and/or results store 0 or 1: after x <> 0 of an and/or of integers (the
// value 128 was stored), and over an iif whose second value is not 0 or 1 (256 was stored;
// both found by the differential test). The value itself, where nothing converts it, is the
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
    x = 0 or iif(v, 0, 256)
    Message(x)                             // expect: 1
    x = 1 and iif(v, 1, 0)
    Message(x)                             // expect: 0
end
