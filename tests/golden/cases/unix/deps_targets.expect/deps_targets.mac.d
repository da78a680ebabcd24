deps_targets.mac deps_targets.map: deps_targets.s
