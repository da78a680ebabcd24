// A two-key sequence: the second key is found in the first key's list.
// args: --key '<Alt K><B>'
<Alt K><B>  Message("alt k, b")           // expect: alt k, b
<Alt K><C>  Message("alt k, c")
