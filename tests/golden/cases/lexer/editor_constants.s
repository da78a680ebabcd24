// Words that begin and end with "_" are editor constants, read as numbers: the name is
// looked up without its underscores and in any case, the first match winning.
// args: -q editor_constants.s
// expect:
// expect: File: editor_constants.s
// expect: Compiling...
#warning AssignedButNeverUsed 0
integer a = _INCLUSIVE_, b = _COLUMN_, c = _Q_U_I_E_T_, d = _ateol_, e = _25LINES_
integer f = _NON_INCLUSIVE_, g = _NonInclusive_, h = _LINE_, i = _USEHOMEPATH_
integer j = _FROMCMDLINE_ + _OVERWRITE_, k = _LeftShiftKey_, l = _mouse_move_
// expect: Writing output to file 'editor_constants.mac'
// expect hex: editor_constants.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: editor_constants.mac 0000 00000000 0400 00000000 3000 04000000 0000 0000 0000
// expect hex: editor_constants.mac 04000000
// expect hex: editor_constants.mac 01000000 08000000 01000000 ffffffff 01000000
// expect hex: editor_constants.mac 02000000 02000000 04000000 00800000
// expect hex: editor_constants.mac 04000000 10000000 02000000
