// Part stores push the start and the count below the string's address, then STSUBSTR with
// the capacity: s[2:3] (count 3), s[4] (count 1: PUSHONE), s[2..4] (the count computed as
// SUB; DEC from the start pushed twice, 2 - 4 - 1: a range store's count is not the
// 4 - 2 + 1 that the read form gives), s[1..3] (the start 1 is pushed as PUSHONE twice: it
// never reached the accumulator). A one-character value is stored as a one-character string.
// args: -q part_store.s
// expect:
// expect: File: part_store.s
// expect: Compiling....
// expect: Writing output to file 'part_store.mac'
proc Main()
  string s[10] = "abcdef"
  s[2:3] = "xy"
  s[4] = "z"
  s[2..4] = "pq"
  s[1..3] = "ab"
  s = s
end
// expect hex: part_store.mac ffff 5175656e7a 7b30 00
// expect hex: part_store.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: part_store.mac 0000 00000000 1a00 00000000 6100 1a000000 0000 0000 0000
// expect hex: part_store.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: part_store.mac 96 0c 00 aa f4 ff 9d ba 06 00 61 62 63 64 65 66 bc 0a
// expect hex: part_store.mac a6 02 9d a6 03 9d aa f4 ff 9d ba 02 00 78 79 c4 0a
// expect hex: part_store.mac a6 04 9d 91 aa f4 ff 9d ba 01 00 7a c4 0a
// expect hex: part_store.mac a6 02 9d 9d a6 04 e1 d7 9d aa f4 ff 9d ba 02 00 70 71 c4 0a
// expect hex: part_store.mac 91 91 a6 03 e1 d7 9d aa f4 ff 9d ba 02 00 61 62 c4 0a
// expect hex: part_store.mac aa f4 ff 9d aa f4 ff bc 0a 97
