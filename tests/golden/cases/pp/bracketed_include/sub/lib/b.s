integer wrong = 0x55
