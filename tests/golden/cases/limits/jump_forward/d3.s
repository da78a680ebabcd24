#include "d2.s"
#include "d2.s"
