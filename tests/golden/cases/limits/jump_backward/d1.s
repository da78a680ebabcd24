#include "d0.s"
#include "d0.s"
