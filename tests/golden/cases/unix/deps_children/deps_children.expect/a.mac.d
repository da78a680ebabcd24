a.mac: a.s
