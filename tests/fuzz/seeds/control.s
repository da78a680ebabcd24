integer g = 0x7FFFFFFF
string s[255] = "start"
forward integer proc Deep(integer n)
integer proc Deep(integer n)
    if n <= 0
        return (0)
    elseif n mod 2 == 0
        return (Deep(n - 1) + 1)
    else
        return (iif(n > 10, Deep(n shr 1), Deep(n - 2)) * 2)
    endif
    return (-1)
end
proc Main()
    integer i, j = -2147483647 - 1
    for i = 10 downto 1 by 3
        case i
            when 1, 2 .. 4
                j = j + i
            when 5
                continue
            otherwise
                break
        endcase
    endfor
    do 3 times
        s = s + Chr(Asc("a") + i) + s[1:2] + s[2..3]
    enddo
    repeat
        i = i + 1
        if i > 100 goto done endif
    until i in 50, 60 .. 70
    while i < 1000 and not (i & 1)
        i = i shl 1
    endwhile
    loop
        halt
    endloop
done:
    Message(Format(j:12:"0":16; s:-20))
end
