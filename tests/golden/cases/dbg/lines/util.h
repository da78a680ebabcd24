/* Adds one to the integer passed as its var parameter. */
proc Bump(var integer n)
    n = n + 1
end
