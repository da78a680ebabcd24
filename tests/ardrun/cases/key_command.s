// A key bound to a lone built-in command stores the command's number; --key runs it.
// buffer: first
// buffer: second
// args: --key '<F2>' --print-buffer
<F2>  DelLine()
// expect: second
