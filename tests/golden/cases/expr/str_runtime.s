// In a .s source str() of constants is still converted when the macro runs: a result
// buffer, the number, its base and the editor's Str command (780).
// args: -q str_runtime.s
// expect:
// expect: File: str_runtime.s
// expect: Compiling....
#warning AssignedButNeverUsed 0
string s[12] = ""
proc Main()
    s = str(255, 16)
end
// expect: Writing output to file 'str_runtime.mac'
// expect hex: str_runtime.mac ffff 5175656e7a 7b30 00 0e000000 ffffffff ffffffff ffffffff
// expect hex: str_runtime.mac 0000 00000000 1a00 00000000 2500 1a000000 0000 0000 0000
// expect hex: str_runtime.mac 1a00 0100 1400 0e00 0100 00000000000000 08 2b2b6d61696e2b2b
// expect hex: str_runtime.mac 0000 000000000000000000000000
// expect hex: str_runtime.mac 960101 ae0000 9d aafffe 9d a7ff00 a0 a610 9f fa0c bc0c 97
