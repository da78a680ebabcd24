// A menu run through MENUCALL: its title and items are printed, a line of input chooses
// an item by number or hot key, the item's command runs and the menu returns the item's
// number; a line that chooses nothing is read over, a "dontclose" item shows the menu
// again, and the end of the input cancels it (0).
// input: 2
// input: S
// input: x
// input: 4
integer strips

proc Strip()
    strips = strips + 1
    Message("strip"; strips)
end

proc Count()
    Message("count")
end

menu Tidy()
    title = "Tidy"
    "&Strip blanks",  Strip()
    "&Count words",   Count()
    "",               , divide
    "&Again",         Strip(), dontclose
    "&Grayed",        Count(), 1
end

proc Main()
    integer n
    n = Tidy()
    Message("chose"; n)
    n = Tidy()
    Message("chose"; n)
    n = Tidy()
    Message("chose"; n)
end

<Alt S>  Strip()
// expect: [Tidy]
// expect:  1 s Strip blanks  <Alt S>
// expect:  2 c Count words
// expect:    ----
// expect:  4 a Again  <Alt S>
// expect:  5 g Grayed  (grayed)
// expect: count
// expect: chose 2
// expect: [Tidy]
// expect:  1 s Strip blanks  <Alt S>
// expect:  2 c Count words
// expect:    ----
// expect:  4 a Again  <Alt S>
// expect:  5 g Grayed  (grayed)
// expect: strip 1
// expect: chose 1
// expect: [Tidy]
// expect:  1 s Strip blanks  <Alt S>
// expect:  2 c Count words
// expect:    ----
// expect:  4 a Again  <Alt S>
// expect:  5 g Grayed  (grayed)
// expect: strip 2
// expect: [Tidy]
// expect:  1 s Strip blanks  <Alt S>
// expect:  2 c Count words
// expect:    ----
// expect:  4 a Again  <Alt S>
// expect:  5 g Grayed  (grayed)
// expect: chose 0
