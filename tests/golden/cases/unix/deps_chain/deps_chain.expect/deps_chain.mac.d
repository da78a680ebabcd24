deps_chain.mac: deps_chain.s a.inc b.inc c.inc

a.inc:

b.inc:

c.inc:
