// A binary block is refused, but read to its end: the file form.
binary ["blob.bin"]
    proc Routine1() : 0
    integer proc Routine2(integer x) : 6
end
