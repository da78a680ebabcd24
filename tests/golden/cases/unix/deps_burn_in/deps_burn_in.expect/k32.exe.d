k32.exe: deps_burn_in.ui
