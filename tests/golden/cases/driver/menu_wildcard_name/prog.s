proc Main() end
