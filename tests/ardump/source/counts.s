// Counts the words of the current line.
#include "Words.inc"
integer total

#include "report.inc"

proc Main()
    integer n
    n = CountWords(GetText(1, CurrLineLen()))
    total = total + n
    Report(n)
end
