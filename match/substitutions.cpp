// Least forms until substitutions come in: nobody walks on, and no injury
// scene takes a player.
#include "match/substitutions.h"

void UpdateSubstitutes() {}
std::int32_t UpdateInjuryScene(PlayerRecord&) { return 0; }
