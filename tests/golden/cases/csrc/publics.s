// -a: each public procedure starts a member of its own; the base member before the first
// one is empty, the last one ends at the end of the code image. The key data area holds
// only its empty top-level table, so its member is empty too.
// args: -q -a publics.s
// expect:
// expect: File: publics.s
public proc Q() end
public proc R() end
// expect: Compiling.....
// expect: Writing output to file 'publics.c'
// expect file: publics.c
// expect file: publics.h
