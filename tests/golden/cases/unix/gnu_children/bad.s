proc Main()
  x = 1
end
