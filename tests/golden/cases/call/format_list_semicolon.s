// In a formatted list a ";" is always followed by another item: ")" there is no operand,
// and no string or number.
// args: -q format_list_semicolon.s
// expect:
// expect: File: format_list_semicolon.s
// expect: Compiling....
proc Main()
  Write(1;)  // expect message 204 at 11: Unknown operand ')'
// expect message 345 at 8,11: String or Numeric expression expected
end
// expect exit: 2
// expect no file: format_list_semicolon.mac
