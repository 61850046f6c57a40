// Least forms until the kick meters of human control come in: no meter
// charges and no kick is signalled.
#include "match/kick_meters.h"

void RunPowerMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t,
                   std::int16_t) {}
void RunPassMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t,
                  std::int32_t) {}
void RunLoftMeter(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*, std::int16_t) {}
void RunKickMeters(PlayerRecord&, const ControlInput&, std::int16_t*, std::int32_t*) {}
void SetLongKickAim(PlayerRecord&, const ControlInput&) {}

void PowerMeterOscillate(std::int32_t step) {
  KickMeters.PowerMeter += KickMeters.MeterStep;
  if (KickMeters.PowerMeter < 0) {
    KickMeters.PowerMeter = 0;
    KickMeters.MeterStep = step;
  } else if (KickMeters.PowerMeter > 4096) {
    KickMeters.PowerMeter = 4096;
    KickMeters.MeterStep = -step;
  }
}
