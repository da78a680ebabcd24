// A name longer than 64 characters that agrees with an earlier one in its first 64 is a
// duplicate of it.
// args: -q identifier_64_duplicate.s
// expect:
// expect: File: identifier_64_duplicate.s
// expect: Compiling...
integer NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNnameA, NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNnameB
// expect message 327 at 7,76: duplicate identifier 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNname'
// expect exit: 2
// expect no file: identifier_64_duplicate.mac
