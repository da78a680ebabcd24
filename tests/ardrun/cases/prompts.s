// Ask prints its prompt and takes the next line of --input as the answer; Read takes a
// line without a prompt; at the end of the input both return FALSE and leave the variable.
// input: Ann
// input: 42
proc Main()
    string name[10], age[3]
    if Ask("Name?", name)                  // expect: Name?
        Message("hello"; name)             // expect: hello Ann
    endif
    Read(age)
    Message(Val(age) + 1)                  // expect: 43
    if not Ask("More?", name)              // expect: More?
        Message("no more"; name)           // expect: no more Ann
    endif
    Message(Read(age); age)                // expect: 0 42
end
