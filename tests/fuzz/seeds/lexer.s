/* a comment /* not nested */
// line comment
proc Main()
    string a[10] = "quote 'inside'", b[4] = "c"
    integer h = 0FFh, bin = 101b, x = 0x1F, big = 4294967295
    a = "tab	and \ backslash"
    b = a[1]
    Message(a, b, h, bin, x, big, 'x', "")
end
