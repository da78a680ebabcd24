// A file with a configuration section starts with the configuration area, and the macro's
// Query sees the settings the section gave, the others as the compiler starts them.
config
    TabWidth = 4
    BackupExt = ".old"
endconfig

proc Main()
    Message(Query(TabWidth); Query(BackupExt); Query(Insert))   // expect: 4 .old 1
end
