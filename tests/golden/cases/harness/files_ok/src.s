proc Main
end
