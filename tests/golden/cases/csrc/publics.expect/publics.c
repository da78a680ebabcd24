#include "../local.h"
#include "bind.h"

BindStuff bind_stuff = {
{
},
{
  0x97
},
{
  0x97
},
{
},
};
