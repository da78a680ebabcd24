#include "../local.h"
#include "bind.h"

BindStuff bind_stuff = {
{
  0x00, 0x00, 0x00, 0x00
},
{
},
};
