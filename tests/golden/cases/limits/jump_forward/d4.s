#include "d3.s"
#include "d3.s"
