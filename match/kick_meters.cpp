// Least forms until the kick meters of human control come in: no meter
// charges and no kick is signalled.
#include "match/kick_meters.h"

void RunPowerMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t,
                   std::int16_t) {}
void RunPassMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t,
                  std::int32_t) {}
void RunLoftMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t) {}
