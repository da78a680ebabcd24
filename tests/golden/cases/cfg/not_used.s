// Settings this platform does not store are accepted with a warning and change nothing.
// args: -q not_used.s
// expect:
// expect: File: not_used.s
// expect: Compiling....
config
    lefthandedmouse = On    // expect message 108 at 5: 'lefthandedmouse' not used in the Win32 version. Instead, use the Windows Control Panel to set this option
    SwapPath = "c:\swap"    // expect message 108 at 5: 'SwapPath' not used in the Win32 version. 
endconfig
// expect: Writing output to file 'not_used.mac'
// expect exit: 1
// expect file: not_used.mac
