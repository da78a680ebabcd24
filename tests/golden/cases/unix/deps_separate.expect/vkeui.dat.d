vkeui.dat: deps_separate.ui
