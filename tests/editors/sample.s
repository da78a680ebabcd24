/* sample.s: one of each thing the highlighters know, for the editor tests.
   A block comment over two lines. */
#include "strlib.inc"
// a line comment
constant LIMIT = 0x1F, OTHER = 1Fh, BITS = 101b, PLAIN = 31, EMPTY = 0x
integer bad = 12ab, worse = 08h8
string s[20] = "double 'inner'" + 'single "inner"'
string open = "never closed
$ a raw text line
proc Main()
    integer k = _ + _NON_INCLUSIVE_ + _NonInclusive_ + _NO_SUCH_
    if k == <Escape> and not True or k < LIMIT
        Message(s; MaxInt; chrset("a-z"))
    endif
    k = <Ctrl K> + <GreyEnter> + <Shift 1> + <KeyPad5> + <Alt> + <0x1B>
end
<Alt F11>       Main()
<Ctrl K><1>     Main()
<NoSuchKey>     Main()
<>>             Main()
#IfDef WIN32
#bogus
#EndIf
