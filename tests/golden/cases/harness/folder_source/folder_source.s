// A folder case whose main file is a source: every file of the folder is copied (the
// stand-in finds both), and nothing else is.
// standin
// args: folder_source.s inc.s
// expect: file folder_source.s, 266 bytes
// expect: file inc.s, 13 bytes
#include "inc.s"
