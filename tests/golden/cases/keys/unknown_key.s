// Unknown keys: the message names the key word when a modifier word came first. The token after an unknown key is passed over too, so "halt halt" leaves one halt as the body, which is bound to nothing. A literal of blanks fails silently.
// args: -q unknown_key.s
// expect:
// expect: File: unknown_key.s
// expect: Compiling...
<Ctrl Nope>  halt halt  // expect message 213 at 1: unknown key 'Nope' in <Ctrl Nope>
<Grey5>      halt halt  // expect message 213 at 1: unknown key <Grey5>
<KeyPadEnter> halt halt // expect message 213 at 1: unknown key <KeyPadEnter>
<F1 F2>      halt halt  // expect message 213 at 1: unknown key <F1 F2>
<Ctrl K B>   halt halt  // expect message 213 at 1: unknown key 'K' in <Ctrl K B>
<   >        BegLine()
// expect exit: 2
// expect no file: unknown_key.mac
