// "#define" of a name that exists already (a predefined constant) ends the run.
// args: -q define_duplicate.s
// expect:
// expect: File: define_duplicate.s
// expect: Compiling...
#define True 2        // expect message 327 at 9: duplicate identifier 'True'
// expect exit: 2
// expect no file: define_duplicate.mac
