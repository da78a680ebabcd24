/*
 * hello.s -- a first macro: greets the user and tells where the cursor is.
 *
 *   Main / <Ctrl H>   the greeting with the current line and the file's length
 */

string greeting[20] = "Hello from Ardel"

// how far through the file the cursor is, in percent
integer proc PercentThrough()
    if NumLines() == 0
        return(0)
    endif
    return(CurrLine() * 100 / NumLines())
end

proc Main()
    Message(greeting; "- line"; CurrLine(); "of"; NumLines(); "("; PercentThrough(); "%)")
end

<Ctrl H>    Main()
