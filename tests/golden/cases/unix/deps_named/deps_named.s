#include "LIB/X.INC"
#include "my file.inc"
proc Main() end
// --deps=FILE names the dependency file. The prerequisites are named as the files are
// stored (lib/x.inc, the name make must find), and a blank in a name is escaped for make.
// mkdir: deps
// args: -q --deps=deps/rules.mk deps_named.s
// expect:
// expect: File: deps_named.s
// expect: Compiling....
// expect: Writing output to file 'deps_named.mac'
// expect file: deps/rules.mk
// expect hex: deps_named.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: deps_named.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: deps_named.mac 1a 00 00 00 00 00 01 00 1a 00 00 00 00 00 00 00
// expect hex: deps_named.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: deps_named.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 97
