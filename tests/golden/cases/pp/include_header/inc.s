integer b = 2

  #message "in inc"
