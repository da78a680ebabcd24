// The current token record; the lexer fills it.
#include "base/token.h"

Token cur_token;
