#warning AssignedButNeverUsed 0
integer a = 1
#include "sub/lib/a.s"
#include [ "b.s" ]
integer e = 4
