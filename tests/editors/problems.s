// The compiler's --diagnostics=gnu lines for the problem-matcher test: a note in an
// include file, a warning and an error here, and a message without a position.
#include "problems.inc"
#warn "careful"
proc Main()
    integer n = 12ab
    Message(n)
end
