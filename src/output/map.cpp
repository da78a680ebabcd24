// The map file hooks (see map.h): until the map writer exists they write nothing, so that
// the compiling modules already call them where the lines belong.
#include "output/map.h"

void map_header() {}
void map_line(int32_t, int32_t, const char*, int32_t) {}
void map_add(int32_t, int32_t) {}
void map_summary() {}
