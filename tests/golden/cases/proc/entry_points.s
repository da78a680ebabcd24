// The entry points complete their predefined symbols: the header carries the addresses
// of Main, WhenLoaded and WhenPurged whatever their order in the source.
// args: -q entry_points.s
// expect:
// expect: File: entry_points.s
// expect: Compiling......
proc WhenPurged()
end
proc Main()
end
proc WhenLoaded()
end
// expect: Writing output to file 'entry_points.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: entry_points.mac ff ff 51 75 65 6e 7a 7b 30 00 01 00 00 00 02 00 00 00 00 00 00 00 ff ff ff ff
// expect hex: entry_points.mac 00 00 00 00 00 00 1a 00 00 00 00 00 03 00 1a 00 00 00 00 00 00 00 00 00
// expect hex: entry_points.mac 1a 00 01 00 14 00 01 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// WhenPurged at 0, Main at 1, WhenLoaded at 2: RET each
// expect hex: entry_points.mac 97 97 97
