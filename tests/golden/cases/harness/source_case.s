// A one-file source case: the source is copied and, without an args marker, is the only
// argument.
// standin
// expect: file source_case.s, 154 bytes
