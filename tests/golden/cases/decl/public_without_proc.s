// "public" is followed by a procedure header: anything else is refused at that token.
// args: -q public_without_proc.s
// expect:
// expect: File: public_without_proc.s
// expect: Compiling...
public Show()  // expect message 336 at 8: 'integer', 'string', or 'proc' expected
end
// expect exit: 2
// expect no file: public_without_proc.mac
