#include "d5.s"
#include "d5.s"
