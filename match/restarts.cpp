// Least forms until the restarts come in: a restart only takes its code and
// clears the marking pairs.
#include "match/restarts.h"

#include "match/tactics.h"

void SetUpRestart(std::int32_t code) {
  ClearMarkingLinks();
  Match.RestartCode = static_cast<std::int16_t>(code);
  Match.GivenRestartCode = static_cast<std::int16_t>(code);
}

void SetRestartSpot(std::int32_t) {}
void ChooseRestartPlayers(std::int32_t) {}
PlayerRecord* FindKickOffPlayer(std::int32_t) { return nullptr; }
PlayerRecord* FindSetPieceSpecialist(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return nullptr;
}
void ChooseCornerTaker(std::int32_t, std::int32_t, std::int32_t) {}
void ChooseFreeKickTaker(std::int32_t, std::int32_t, std::int32_t) {}
void ChoosePenaltyTaker(std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t SetRestartDelay(const Point3&, std::int32_t, std::int32_t ticks) {
  Match.RestartDelay = ticks;
  return 1;
}
std::int32_t GetRestartCaptionCode() { return 2; }
