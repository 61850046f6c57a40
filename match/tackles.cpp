// Least forms until tackles come in: nobody touches.
#include "match/tackles.h"

void SlideStep(PlayerRecord&) {}
void LaySlideMark(PlayerRecord&) {}
void TryTackleContact(PlayerRecord&) {}
void TrySlideContact(PlayerRecord&) {}
void CheckBodyCollisions(PlayerRecord&) {}
void JudgeFoul(PlayerRecord&, PlayerRecord&, std::int32_t) {}
