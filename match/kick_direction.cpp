// Least forms until the kick direction comes in.
#include "match/kick_direction.h"

void KickInDirection(PlayerRecord&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void FindBestTarget(PlayerRecord& kicker, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t) {
  kicker.partner = nullptr;
}
std::int32_t RateTarget(const PlayerRecord&, const PlayerRecord&, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t, std::int32_t) {
  return 0;
}
