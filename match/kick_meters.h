// The kick meters that human control fills and the kicks read.
#pragma once

#include <cstdint>

struct KickMetersBlock {
  std::int32_t PowerMeter = -1;
  std::int16_t ChipMeter = -1;
  std::int16_t LoftMeter = -1;
  std::int16_t PassMeter = -1;
  std::int32_t MeterStep = 0;  // the power meter's swing a tick, + or -
  std::int16_t KickAimCos = 0;
  std::int16_t KickAimSin = 0;
  std::int16_t PowerAimCos = 4096;  // the aim turned into the pitch frame, x 4096
  std::int16_t PowerAimSin = 0;
};
inline KickMetersBlock KickMeters;

struct PlayerRecord;
struct ControlInput;

// The power meter swings by MeterStep between 0 and 4096, turning at the
// ends with `step`.
void PowerMeterOscillate(std::int32_t step);
// The four meters in their order, as a dribbler runs them.
void RunKickMeters(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                   std::int32_t* new_out);
// The long kick's aim: along the heading, or at a post with an aim button.
void SetLongKickAim(PlayerRecord& player, const ControlInput& input);

// The meters of human control. Each may choose a clip (`clip_out`) and give
// the go signal (`new_out` non-zero) for the kick it has charged.
void RunPowerMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                   std::int32_t* new_out, std::int16_t release_clip, std::int16_t press_clip);
void RunPassMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                  std::int32_t* new_out, std::int16_t clip, std::int32_t foot);
void RunLoftMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                  std::int32_t* new_out, std::int16_t clip);
