deps_named.mac: deps_named.s lib/x.inc my\ file.inc

lib/x.inc:

my\ file.inc:
