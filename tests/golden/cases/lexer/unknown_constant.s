// An editor-constant word that names no constant is reported with its spelling and reads
// as 0; a lone "_" or "__" is the empty name. Compilation goes on but writes nothing.
// args: -q unknown_constant.s
// expect:
// expect: File: unknown_constant.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = _NO_SUCH_, b = _LINES_ + 1  // expect message 203 at 13: Unknown keyword '_NO_SUCH_'
// expect message 203 at 8,28: Unknown keyword '_LINES_'
integer c = _, d = __  // expect message 203 at 13: Unknown keyword '_'
// expect message 203 at 10,20: Unknown keyword '__'
// expect exit: 2
// expect no file: unknown_constant.mac
