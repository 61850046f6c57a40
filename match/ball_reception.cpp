// Least forms until reception comes in: the ball is never in reach, and a
// body check meets nobody.
#include "match/ball_reception.h"

std::int32_t TryReceiveBall(PlayerRecord&, std::int16_t*, std::int32_t* distance_out,
                            std::int32_t) {
  if (distance_out) *distance_out = 1;
  return 0;
}

void ResolveBodyCheck(PlayerRecord&) {}
