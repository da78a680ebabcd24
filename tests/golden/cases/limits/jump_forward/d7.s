#include "d6.s"
#include "d6.s"
