proc Main()
end
#include "missing.h"
// A fatal error ends the run before the map is complete: the map file is removed.
// args: -q -m fatal_removes_map.s
// expect:
// expect: File: fatal_removes_map.s
// expect: Compiling....
// expect message 305 at 3,10: Error opening file 'missing.h'
// expect exit: 2
// expect no file: fatal_removes_map.map
// expect no file: fatal_removes_map.mac
