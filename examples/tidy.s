/*
 * tidy.s -- tidying tools for plain text: trailing blanks, centred headings, title case,
 * numbered lines and a word count.
 *
 *   <Alt T>        strip trailing blanks and tabs from every line of the file
 *   <Alt C>        centre the current line between column 1 and the right margin
 *   <Alt U>        Title Case the current line
 *   <Alt N>        number the lines of the file ("  12: text")
 *   <Alt W>        count the words and lines of the file
 *   <CtrlAlt T>    the menu of all of the above
 */

constant RightMargin = 72       // where centred text ends
constant NumberWidth = 4        // digits of a line number

integer lines_changed           // lines touched by the last command

forward integer proc WordsIn(string text)

// true for the characters that separate words
integer proc IsSeparator(string c)
    case c
        when " ", chr(9), ",", ";", ":", "."
            return(True)
        when "!".."/"
            return(True)
    endcase
    return(False)
end

// the text of the current line
string proc LineText()
    return(GetText(1, CurrLineLen()))
end

// replaces the current line with text, keeping the cursor on that line
proc SetLine(string text)
    BegLine()
    DelToEol()
    InsertText(text)
    lines_changed = lines_changed + 1
end

// text without the blanks and tabs at its end
string proc WithoutTrailing(string text)
    integer n
    n = length(text)
    while n > 0 and (text[n] == " " or text[n] == chr(9))
        n = n - 1
    endwhile
    return(text[1:n])
end

// every line of the file goes through WithoutTrailing
proc StripTrailing()
    string text[255]
    lines_changed = 0
    PushPosition()
    BegFile()
    repeat
        text = LineText()
        if WithoutTrailing(text) <> text
            SetLine(WithoutTrailing(text))
        endif
    until not Down()
    PopPosition()
    Message("Trailing blanks removed from"; lines_changed; "lines")
end

// the current line, stripped at both ends, centred before the right margin
proc CenterLine()
    string text[255]
    integer pad
    text = Trim(LineText())
    pad = max((RightMargin - length(text)) / 2, 0)
    SetLine(Format("":pad, text))
end

// "hello big world" -> "Hello Big World"
string proc TitleCase(string text)
    string result[255]
    integer i
    integer start_of_word
    result = ""
    start_of_word = True
    for i = 1 to length(text)
        if IsSeparator(text[i])
            result = result + text[i]
            start_of_word = True
        elseif start_of_word
            result = result + Upper(text[i])
            start_of_word = False
        else
            result = result + Lower(text[i])
        endif
    endfor
    return(result)
end

proc TitleCaseLine()
    SetLine(TitleCase(LineText()))
end

// "  12: " in front of every line
proc NumberLines()
    integer n
    n = 0
    lines_changed = 0
    PushPosition()
    BegFile()
    loop
        n = n + 1
        BegLine()
        InsertText(Format(n:NumberWidth, ": "))
        lines_changed = lines_changed + 1
        if not Down()
            break
        endif
    endloop
    PopPosition()
end

// the number of words in a text
integer proc WordsIn(string text)
    integer i, words, in_word
    words = 0
    in_word = False
    i = 1
    while i <= length(text)
        if IsSeparator(text[i])
            in_word = False
        elseif not in_word
            in_word = True
            words = words + 1
        endif
        i = i + 1
    endwhile
    return(words)
end

proc WordCount()
    integer words
    words = 0
    PushPosition()
    BegFile()
    do NumLines() times
        words = words + WordsIn(LineText())
        Down()
    enddo
    PopPosition()
    Message(words; "words in"; NumLines(); "lines")
end

menu TidyMenu()
    title = "Tidy"
    "&Strip trailing blanks",   StripTrailing()
    "&Centre line",             CenterLine()
    "&Title Case line",         TitleCaseLine()
    "&Number lines",            NumberLines()
    "&Word count",              WordCount()
end

proc Main()
    TidyMenu()
end

<Alt T>         StripTrailing()
<Alt C>         CenterLine()
<Alt U>         TitleCaseLine()
<Alt N>         NumberLines()
<Alt W>         WordCount()
<CtrlAlt T>     TidyMenu()
