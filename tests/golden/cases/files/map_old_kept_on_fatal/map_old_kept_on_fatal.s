// A run that ends early never leaves an output half-written: the new map is written beside
// the old one under a work name and only renamed onto it when complete, so a fatal error
// leaves the old map as it was, and no work file.
// args: -q -m map_old_kept_on_fatal.s
// expect:
// expect: File: map_old_kept_on_fatal.s
// expect: Compiling....
proc Main()
end
#include "missing.h"    // expect message 305 at 10: Error opening file 'missing.h'
// expect exit: 2
// expect no file: map_old_kept_on_fatal.mac
