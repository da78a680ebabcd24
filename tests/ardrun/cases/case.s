// case with single values, lists, ranges, strings, characters and otherwise; the in operator.
integer g

string proc Kind(integer n)
    case n
        when 0
            return("zero")
        when 1, 3, 5
            return("odd small")
        when 2, 4..6
            return("even small or six")
        when -10..-1
            return("negative")
    endcase
    return("large")
end

string proc Word(string w)
    case w
        when "apple", "pear"
            return("fruit")
        when "a".."m"
            return("a to m")
        when "z"
            return("zed")
        otherwise
            return("other")
    endcase
end

proc Main()
    integer n
    string c[1]
    for n = -11 to 7
        Write(n, "=", Kind(n), " ")
    endfor
    WriteLine()
    // expect: -11=large -10=negative -9=negative -8=negative -7=negative -6=negative -5=negative -4=negative -3=negative -2=negative -1=negative 0=zero 1=odd small 2=even small or six 3=odd small 4=even small or six 5=odd small 6=even small or six 7=large 
    Message(Word("pear"); Word("banana"); Word("m"); Word("ma"); Word("z"); Word(""))
    // expect: fruit a to m a to m other zed other
    g = 67
    case chr(g)
        when "A", "B"
            Message("A or B")
        when "C".."E"
            Message("C to E")
    endcase                                   // expect: C to E
    c = "x"
    case c
        when "x"
            Message("x")
    endcase                                   // expect: x
    n = 4
    Message(n in 1, 3..5; n in 1, 5..9; n in 4; "b" in "a", "b"; "q" in "a".."c")   // expect: 1 0 1 1 0
    case n
        when 9
            Message("nine")
        otherwise
            Message("otherwise")
    endcase                                   // expect: otherwise
end
