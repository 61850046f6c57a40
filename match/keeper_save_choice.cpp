#include "match/keeper_save_choice.h"

// Least forms until the save choice comes in: the keeper never dives.
std::int16_t ChooseSave(PlayerRecord&, std::int32_t* delay_out) {
  if (delay_out) *delay_out = 0;
  return -1;
}
std::int32_t FindSaveCrossing(PlayerRecord&, std::int16_t*) { return -32000; }
std::int32_t ShotOffTarget(std::int32_t) { return 0; }
std::int16_t ChooseDiveClip(PlayerRecord&, std::int32_t, std::int32_t) { return -1; }
std::int16_t ChooseDiveFromStick(PlayerRecord&, std::int32_t* delay_out, std::int32_t) {
  if (delay_out) *delay_out = 0;
  return -1;
}
std::int16_t ChooseRandomDive(PlayerRecord&, std::int32_t* delay_out, std::int32_t) {
  if (delay_out) *delay_out = 0;
  return -1;
}
std::int16_t NoSaveForOwnBall(std::int32_t) { return -1; }
