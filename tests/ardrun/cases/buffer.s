// Editing the buffer: cursor movement, inserting and overwriting text (past the end of a
// line too), adding, inserting, deleting, duplicating, joining and swapping lines, the
// repeat-count form with a constant count above the unrolled size, the block mark and
// saved positions; --print-buffer writes the buffer at the end.
// buffer: alpha
// buffer: beta
// buffer:  gamma
// args: --print-buffer
proc Main()
    Message(NumLines(); CurrLine(); CurrPos(); CurrLineLen())   // expect: 3 1 1 5
    EndLine()
    InsertText("!")
    BegLine()
    InsertText(">", _OVERWRITE_)
    Down()
    GotoPos(8)
    InsertText("x")
    AddLine("new")
    Message(CurrLine(); GetText(1, 3))                 // expect: 3 new
    InsertLine()
    DelLine()
    EndFile()
    Message(CurrLine(); CurrPos())                     // expect: 4 7
    BegLine()
    Message(CurrChar(); isWhite(); CurrCol())          // expect: 32 1 1
    BegFile()
    DelChar()
    Message(GetText(1, 20))                            // expect: lpha!
    Right(100)
    Message(CurrPos(); CurrChar())                     // expect: 101 -2
    BackSpace()
    Message(CurrPos(); GetText(1, 10))                 // expect: 100 lpha!
    EndLine()
    BackSpace(2)
    Down()
    DupLine()
    DelToEol()
    JoinLine()
    SwapLines()
    BegFile()
    MarkBlockBegin()
    Down()
    MarkBlockEnd()
    Message(isBlockMarked(); isCursorInBlock())        // expect: 2 0
    Up()
    Message(isCursorInBlock())                         // expect: 1
    GotoBlockEnd()
    Message(CurrLine())                                // expect: 2
    UnMarkBlock()
    Message(isBlockMarked())                           // expect: 0
    PushPosition()
    EndFile()
    PopPosition()
    Message(CurrLine())                                // expect: 2
end
// expect: lph
// expect: beta   x
// expect:  gamma
// expect: betnew
