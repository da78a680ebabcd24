// A local string with an initializer is assigned it (its address pushed, the literal
// stored with the capacity); a local's initializer does not count as a use.
// args: -q local_string.s
// expect:
// expect: File: local_string.s
proc Main()
  string s[4] = "ab"
end
// expect: Compiling....
// expect message 2 at 7,10: 's' is assigned a value but never used
// expect: Writing output to file 'local_string.mac'
// expect hex: local_string.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff
// expect hex: local_string.mac ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// expect hex: local_string.mac 1a 00 00 00 00 00 0f 00 1a 00 00 00 00 00 00 00
// expect hex: local_string.mac 00 00 1a 00 01 00 14 00 00 00 01 00 00 00 00 00
// expect hex: local_string.mac 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b 96 06 00 aa
// expect hex: local_string.mac fa ff 9d ba 02 00 61 62 bc 04 97
