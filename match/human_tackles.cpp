#include "match/human_tackles.h"

#include "match/controls/controllers.h"

// Least forms until the human challenges come in: nobody is met.
std::int32_t TryTackle(const ControlInput&, PlayerRecord&, std::int16_t*) { return 0; }
void ResolveBodyCheck(PlayerRecord&) {}
void KnockDown(PlayerRecord&, PlayerRecord&) {}
std::int16_t ChooseFallClip(PlayerRecord&) { return 103; }
void StealBall(PlayerRecord&, PlayerRecord&) {}
