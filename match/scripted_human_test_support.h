// A scripted human on controller slot 0, fed to the rings the way network
// play feeds them: each tick the rings move on and the slot's newest entry
// is written from a 200-tick script of runs towards the goal the slot's team
// attacks, a pass on the meter, a shot, a power kick or tackle, a sprint, a
// switch request and a cancel. Shared by the golden match and the benchmark.
#pragma once

#include <cstdint>

#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"

inline constexpr std::int32_t kScriptCycle = 200;

struct ScriptedHumanBlock {
  std::int32_t tick = 0;
};
inline ScriptedHumanBlock ScriptedHuman;

// Which buttons the script holds at a tick of its cycle.
inline std::uint32_t ScriptedHeldButtons(std::int32_t t) {
  if (t >= 50 && t < 64) return CONTROL_PASS;
  if (t >= 100 && t < 111) return CONTROL_SHOOT;
  if (t >= 140 && t < 151) return CONTROL_POWER;
  if (t >= 160 && t < 171) return CONTROL_CHIP;
  if (t >= 180 && t < 182) return CONTROL_ONE_TWO;
  if (t >= 190 && t < 193) return CONTROL_CANCEL;
  return 0;
}

// Writes slot 0's newest entry for this tick; the rings have moved on.
inline void WriteScriptedHumanInput() {
  const std::int32_t t = ScriptedHuman.tick % kScriptCycle;
  const std::int32_t before = (ScriptedHuman.tick + kScriptCycle - 1) % kScriptCycle;
  ++ScriptedHuman.tick;
  if (ControllerSlots.ControllerCount < 1) return;
  ControllerRecord& slot = ControllerSlots.Controllers[0];
  ControlInput& input = slot.Inputs[slot.RingIndex];
  input = ControlInput{};
  input.HeadingCos = MatchCamera.HeadingCos;
  input.HeadingSin = MatchCamera.HeadingSin;
  // Towards the attacked goal: team 0 attacks x = 0, and in odd periods the
  // stick is seen mirrored.
  const PlayerRecord* player = slot.Player;
  const std::int32_t attack = (player && player->team == 1) ? 1 : -1;
  const std::int32_t mirror = (Match.PeriodCode & 1) ? -1 : 1;
  const bool runs = t < 190 && !(t >= 64 && t < 70);
  if (runs) {
    input.AxisX = static_cast<std::int16_t>(attack * mirror * 4096);
    // Now and then across the pitch as well.
    if ((t / 25) % 3 == 1) input.AxisZ = static_cast<std::int16_t>(((t / 75) % 2 ? 4096 : -4096));
  }
  input.Held = ScriptedHeldButtons(t);
  input.Released = ScriptedHeldButtons(before) & ~input.Held;
}
