// Includes: a fixed include file, the input itself (its second reading skips everything),
// and the existence tests on a binary file and a missing one.
#ifndef ONCE
#define ONCE 1
#include "inc.s"
#include "f.s"
#ifexist "blob.bin"
$ raw line with the blob
#endif
#ifnexist "missing.s"
integer missing = 0
#endif
proc Main()
    Message(IncName(), inc_count, missing)
end
#endif
