proc Main() x end
