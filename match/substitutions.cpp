// Least form until substitutions come in: nobody walks on.
#include "match/substitutions.h"

void UpdateSubstitutes() {}
