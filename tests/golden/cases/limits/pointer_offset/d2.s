#include "d1.s"
#include "d1.s"
