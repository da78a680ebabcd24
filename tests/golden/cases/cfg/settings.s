// A section sets integers, booleans, colours, texts, a character and both kinds of sets;
// the compiled file is the whole configuration area holding them (kind 1, no publics).
// args: -q settings.s
// expect:
// expect: File: settings.s
// expect: Compiling....
// expect: Writing output to file 'settings.mac'
// expect file: settings.mac
config
    constant WIDTH = 4
    TabWidth            = WIDTH
    RightMargin         = 2 * 39
    Insert              = Off
    ShowLineNumbers     = On
    MakeBackups         = False
    CenterFinds         = 1
    TextAttr            = color(bright white on blue)
    BlockAttr           = color(black on cyan)
    MouseBlockType      = _COLUMN_
    StartupVideoMode    = 25 * 65536 + 80
    DateSeparator       = asc("-")
    KbdPath             = "kbd"
    DefaultExt          = "S UI Txt"
    FindOptions         = "iw"
    FontName            = "Consolas"
    PickFileSortOrder   = chr(101)
    WordSet             = chrset("0-9a-z_")
    VarTabs             = tabset("5 9 17")
endconfig
