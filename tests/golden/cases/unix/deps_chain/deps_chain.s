#include "a.inc"
proc Main() end
// --deps writes a make rule beside the compiled file, <output>.d: the file written is the
// target, the files read (the source and its three-level include chain, in the order they
// were opened) the prerequisites, and every prerequisite but the source gets an empty rule
// of its own, so that make does not stop when an include is deleted.
// args: -q --deps deps_chain.s
// expect:
// expect: File: deps_chain.s
// expect: Compiling....
// expect: Writing output to file 'deps_chain.mac'
// expect file: deps_chain.mac.d
// expect hex: deps_chain.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: deps_chain.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: deps_chain.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: deps_chain.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: deps_chain.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
