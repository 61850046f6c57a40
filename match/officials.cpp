// Least form until the officials come in: they stand where they are.
#include "match/officials.h"

void UpdateOfficials() {}
