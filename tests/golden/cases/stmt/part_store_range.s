// A range part store s[i..j] = v pushes the start twice and computes its count as SUB; DEC
// (i - j - 1) whatever the start and the end are: both computed, a start 0 or 1 (pushed
// directly, twice, as PUSHZERO or PUSHONE: it never reached the accumulator), a constant
// end. Nothing is folded, unlike the read form.
// args: -q part_store_range.s
// expect:
// expect: File: part_store_range.s
// expect: Compiling....
// expect: Writing output to file 'part_store_range.mac'
proc Main()
  string s[10] = "abcdef"
  integer i = 2, j = 4
  s[i..j] = "pq"
  s[0..j] = "pq"
  s[1..j] = "pq"
  s[i..3] = "pq"
  s = s
end
// expect hex: part_store_range.mac ffff 5175656e7a 7b30 00
// expect hex: part_store_range.mac 00000000 ffffffff ffffffff ffffffff
// expect hex: part_store_range.mac 0000 00000000 1a00 00000000 7000 1a000000 0000 0000 0000
// expect hex: part_store_range.mac 1a00 0100 1400 0000 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: part_store_range.mac 96 14 00 aa f4 ff 9d ba 06 00 61 62 63 64 65 66 bc 0a
// expect hex: part_store_range.mac a6 02 b4 f0 a6 04 b4 ec
// expect hex: part_store_range.mac ab f0 9d 9d ab ec e1 d7 9d aa f4 ff 9d ba 02 00 70 71 c4 0a
// expect hex: part_store_range.mac 90 90 ab ec e1 d7 9d aa f4 ff 9d ba 02 00 70 71 c4 0a
// expect hex: part_store_range.mac 91 91 ab ec e1 d7 9d aa f4 ff 9d ba 02 00 70 71 c4 0a
// expect hex: part_store_range.mac ab f0 9d 9d a6 03 e1 d7 9d aa f4 ff 9d ba 02 00 70 71 c4 0a
// expect hex: part_store_range.mac aa f4 ff 9d aa f4 ff bc 0a 97
