integer g
