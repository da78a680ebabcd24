#include "d7.s"
#include "d7.s"
