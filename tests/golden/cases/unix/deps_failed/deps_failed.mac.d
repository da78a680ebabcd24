deps_failed.mac: deps_failed.s
