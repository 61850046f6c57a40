// Least forms until the shoot-out comes in: it starts and no kick is taken.
#include "match/shoot_out.h"

void StartShootOut() {}
void UpdateShootOut() {}
void AwardPenalty(std::int32_t) {}
void RecordShootOutGoal(std::int32_t) {}
