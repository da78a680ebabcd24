// A help definition's header options: title, width, x, y and height replace what the
// lines would give; a given x or y clears its "not given" flag. An option of menus only
// is refused where the token after it stands, and that token is skipped too.
// args: -q options.s
// expect:
// expect: File: options.s
// expect: Compiling....
helpdef H
    title = "Keys"
    width = 30
    x = 4
    y = -1
    height = 2
    NoKeys "skipped"  // expect message 207 at 12: Unknown menu option 'NoKeys'
    history = "aaaa"  // expect message 207 at 13: Unknown menu option 'history'
end
proc Main() QuickHelp(H) end
// expect: .
// expect exit: 2
// expect no file: options.mac
