integer b = 2
#include ["b.s"]
