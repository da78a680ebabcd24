// Query, Set and Toggle of configuration variables read and change the configuration area,
// which starts with the compiler's initial settings when the file carries none.
proc Main()
    Message(Query(TabWidth); Query(Insert); Query(BackupExt))   // expect: 8 1 .bak
    Set(TabWidth, 4)
    Toggle(Insert)
    Set(BackupExt, ".old")
    Message(Query(TabWidth); Query(Insert); Query(BackupExt))   // expect: 4 0 .old
    Set(BackupExt, "a string longer than the thirty-two characters it holds")
    Message(Query(BackupExt))              // expect: a string longer than the thirty-
end
