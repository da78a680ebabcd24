// Every loop with break and continue, do with a count of 0, 1 and a variable, for with
// steps both ways, and goto.
proc Main()
    integer i, j, n
    i = 0
    while i < 10
        i = i + 1
        if i mod 2 == 0
            continue
        endif
        if i > 7
            break
        endif
        Write(i, " ")
    endwhile
    WriteLine("| ", i)                          // expect: 1 3 5 7 | 9
    i = 0
    loop
        i = i + 1
        if i == 3
            continue
        endif
        Write(i, " ")
        if i >= 5
            break
        endif
    endloop
    WriteLine("| ", i)                          // expect: 1 2 4 5 | 5
    i = 0
    repeat
        i = i + 2
        if i == 6
            break
        endif
        Write(i, " ")
    until i > 100
    WriteLine("| ", i)                          // expect: 2 4 | 6
    i = 0
    repeat
        i = i + 1
    until i >= 1
    Message(i)                                  // expect: 1
    n = 0
    j = 0
    do 0 times
        j = j + 1
    enddo
    do 1 times
        j = j + 10
    enddo
    do n times
        j = j + 100
    enddo
    n = 3
    do n times
        j = j + 1000
        if j > 2500
            break
        endif
    enddo
    n = -2
    do n times
        j = j + 10000
    enddo
    Message(j)                                  // expect: 3010
    for i = 1 to 3
        Write(i, " ")
    endfor
    WriteLine("| ", i)                          // expect: 1 2 3 | 4
    for i = 3 downto 1 by 2
        Write(i, " ")
    endfor
    WriteLine("| ", i)                          // expect: 3 1 | -1
    for i = 1 to 10 by 4
        Write(i, " ")
        if i > 4
            break
        endif
    endfor
    WriteLine("| ", i)                          // expect: 1 5 | 5
    for i = 5 to 1
        Write("never")
    endfor
    n = 0
    for i = 1 to 3
        for j = 1 to 3
            if j > i
                break
            endif
            n = n + 1
        endfor
    endfor
    Message(n)                                  // expect: 6
    i = 0
again:
    i = i + 1
    if i < 4
        goto again
    endif
    if i == 4
        goto done
    endif
    Message("skipped")
done:
    Message("goto"; i)                          // expect: goto 4
    i = 0
    while 1
        while 1
            i = i + 1
            if i > 2
                goto out
            endif
        endwhile
    endwhile
out:
    Message("out"; i)                           // expect: out 3
end
