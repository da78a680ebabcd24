// Procedures: value and var parameters, string results, recursion, calls nested in
// arguments, a procedure declared after its first call; default arguments of built-in
// commands and the repeat-count form on a buffer.
// buffer: one
// buffer: two
// buffer: three
// buffer: four
// args: --print-buffer
forward integer proc Twice(integer n)

integer calls

integer proc Fact(integer n)
    calls = calls + 1
    if n <= 1
        return(1)
    endif
    return(n * Fact(n - 1))
end

proc Swap(var integer a, var integer b)
    integer t
    t = a
    a = b
    b = t
end

proc Append(var string s, string tail)
    s = s + tail
    s[1] = Upper(s[1])
end

string proc Wrap(string s, integer n)
    string r[255]
    r = s
    do n times
        r = "(" + r + ")"
    enddo
    return(r)
end

proc Main()
    integer x, y
    string w[8]
    Message(Fact(10); calls)                          // expect: 3628800 10
    x = 1
    y = 2
    Swap(x, y)
    Message(x; y)                                     // expect: 2 1
    w = "ab"
    Append(w, "cdefghijk")
    Message(w; length(w))                             // expect: Abcdefgh 8
    Message(Wrap("x", 3); Wrap(Wrap("y", 1), Twice(1)))  // expect: (((x))) (((y)))
    Message(Twice(Twice(Fact(3))))                    // expect: 24
    Down(2)
    Message(CurrLine())                               // expect: 3
    Up(5)
    Message(CurrLine())                               // expect: 1
    x = 3
    Down(x)
    Message(CurrLine())                               // expect: 4
    x = 0
    Up(x)
    Message(CurrLine())                               // expect: 4
    EndLine()
    BackSpace(2)
    DelChar(0)
    Message(GetText(1, 10))                           // expect: fo
    Message(CurrChar(); CurrChar(1); CurrChar(9))      // expect: -1 102 -2
end

integer proc Twice(integer n)
    return(2 * n)
end
// expect: one
// expect: two
// expect: three
// expect: fo
