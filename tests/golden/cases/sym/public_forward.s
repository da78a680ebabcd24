// Only a symbol that a public declaration creates is public: a forward procedure later
// defined as public is not listed, a forward public one is. The publics follow
// "++main++" in case-insensitive name order, whatever the order of declaration.
// args: -q public_forward.s
// expect:
// expect: File: public_forward.s
forward proc Zed()
forward public proc alpha()
public proc Zed() end
public proc Beta() end
proc Alpha() end
// expect: Compiling......
// expect message 1 at 11,6: 'alpha' declared but never used
// expect: Writing output to file 'public_forward.mac'
// expect hex: public_forward.mac ffff 5175656e7a 7b30 00 ffffffff ffffffff ffffffff ffffffff
// expect hex: public_forward.mac 0000 00000000 3f00 00000000 0300 3f000000 0000 0000 0000
// expect hex: public_forward.mac 3f00 0300 1400 ffff 01 0000000000000000 08 2b2b6d61696e2b2b
// expect hex: public_forward.mac 1100 0200 00 0000000000000000 05 616c706861
// expect hex: public_forward.mac 1000 0100 00 0000000000000000 04 42657461
// expect hex: public_forward.mac 97 97 97
