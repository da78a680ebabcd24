integer wrong = 0x66
