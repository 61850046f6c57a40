// Least forms until the set-piece takers come in: nobody takes the restart.
#include "match/set_piece_takers.h"

void RunSetPieceTaker() {}
void RunGoalKickTaker(PlayerRecord&) {}
void RunCornerTaker(PlayerRecord&) {}
void RunFreeKickTaker(PlayerRecord&) {}
void RunPenaltyTaker(PlayerRecord&) {}
void StartSetPieceKick(PlayerRecord&, std::int32_t) {}
void StartSpecialFreeKick(PlayerRecord&, std::int32_t) {}
void StartTakerClip(PlayerRecord&, std::int32_t, std::int16_t*) {}
void PlaceAtRunUp(PlayerRecord&) {}
void SetRunThroughPoint(PlayerRecord&) {}
PlayerRecord* FindRestartReceiver(PlayerRecord& taker, std::int32_t) {
  taker.partner = nullptr;
  return nullptr;
}
bool IsTakerWaitOver() { return true; }
void UpdateSetPieceCamera(const PlayerRecord&) {}
void PowerMeterOscillate(std::int32_t) {}
bool IsInShootingRange(const Point3&, std::int32_t) { return false; }

void RunThrowInTaker(PlayerRecord&) {}
void FinishThrowClip(PlayerRecord&) {}
void RunKickOffTaker(PlayerRecord&) {}
void RunMatchStartWalk(PlayerRecord&) {}
void TurnFacingTowards(PlayerRecord&, std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t MoveThrowerAlongLine(PlayerRecord&, std::int32_t) { return 0; }
void StartThrowIn(PlayerRecord&) {}
void DecideComputerThrow(PlayerRecord&) {}
