// A key that nothing is bound to is a usage error.
// args: --key '<F9>'
<F2>  Message("f2")
// expect exit: 2
// expect stderr: ardrun: key_missing.mac: nothing is bound to <F9>
