// Identifiers keep their first 64 characters: two names equal in those are one name,
// and messages show the 64 kept.
// args: -q identifier_64.s
// expect:
// expect: File: identifier_64.s
// expect: Compiling....
integer NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNname_first = 1
proc Main() NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNname_other = 2 end
// expect message 2 at 7,9: 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNname' is assigned a value but never used
// expect: Writing output to file 'identifier_64.mac'
// expect hex: identifier_64.mac ffff 5175656e7a 7b30 00 04000000 ffffffff ffffffff ffffffff
// expect hex: identifier_64.mac 0000 00000000 1a00 00000000 0900 1a000000 0000 0000 0000
// expect hex: identifier_64.mac 1a00 0100 1400 0400 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: identifier_64.mac 01000000 a602 b600 97
