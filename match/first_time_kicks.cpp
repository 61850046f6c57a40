#include "match/first_time_kicks.h"

#include "match/controls/controllers.h"

// Least forms until first-time kicks come in: nothing is met first time.
void TryFirstTimeKick(PlayerRecord&, const ControlInput&, ControllerRecord&, std::int16_t*,
                      std::int32_t*, std::int32_t) {}
std::int16_t ChooseFirstTimeClip(PlayerRecord&, std::uint16_t) { return 112; }
std::int32_t AimWithStick(PlayerRecord&, const ControlInput&, std::int32_t, std::int32_t,
                          std::int32_t) {
  return 0;
}
