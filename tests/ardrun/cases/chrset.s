// chrset() of a computed text is converted at run time by ChrSet, and gives the 32 bytes the
// compiler gives a constant text: ranges, "~" for the complement, escapes, a final "-".
string text[40]

proc Main()
    string bits[32]
    text = "a-z"
    Message(chrset(text) == chrset("a-z"); length(chrset(text)))              // expect: 1 32
    text = "~0-9"
    Message(chrset(text) == chrset("~0-9"); chrset(text) == chrset("0-9"))    // expect: 1 0
    text = "\t\x41\d066\o103\\-"
    Message(chrset(text) == chrset("\t\x41\d066\o103\\-"))                   // expect: 1
    text = "ab-"
    Message(chrset(text) == chrset("ab-"))                                   // expect: 1
    text = "A-C"
    bits = chrset(text)
    // Bits 65, 66, 67: byte 8 holds 2 + 4 + 8.
    Message(asc(bits[9]); asc(bits[1]))                                        // expect: 14 0
end
