#include "lib.inc"
proc Main() end
