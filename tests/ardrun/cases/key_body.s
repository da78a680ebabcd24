// --key runs the body bound to a key instead of Main.
// args: --key '<Ctrl F11>'
proc Main()
    Message("main")
end

<Ctrl F11>  Message("ctrl f11"; 1 + 2)     // expect: ctrl f11 3
<Alt K><B>  Message("alt k, b")
