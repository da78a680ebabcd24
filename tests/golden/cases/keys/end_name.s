// The name after the end of a key definition must be the definition's.
// args: -q end_name.s
// expect:
// expect: File: end_name.s
// expect: Compiling....
keydef Keys
<F1> BegLine()
end Other  // expect message 336 at 5: identifier 'Keys' expected
// expect exit: 2
// expect no file: end_name.mac
