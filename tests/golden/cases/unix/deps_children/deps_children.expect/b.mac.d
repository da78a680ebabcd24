b.mac: b.s lib.inc

lib.inc:
