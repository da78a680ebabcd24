#warning AssignedButNeverUsed 0
integer g = X
