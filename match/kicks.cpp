// Least form until the kick executors come in: the contact kicks nothing.
#include "match/kicks.h"

void MakeContactKick(PlayerRecord&) {}
