#include "d4.s"
#include "d4.s"
