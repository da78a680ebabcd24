// The option flags of one run.
#include "base/opt.h"

OptState opt_state;

void opt_init() { opt_state = OptState{}; }
