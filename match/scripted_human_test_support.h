// A scripted human on controller slot 0, fed to the rings the way network
// play feeds them. Like a person watching the match it steers by what it
// sees: without the ball it runs at the ball, slides or blocks when an
// opponent has it close by and now and then asks for a switch; with the
// ball it dribbles towards the goal its team attacks, passes on the meter
// after a while and shoots on the loft meter near the goal; a restart it
// takes it plays with a pass. Shared by the
// golden match, the whole-match tests and the benchmark.
#pragma once

#include <cstdint>

#include "match/ball.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "render/view_setup.h"

struct ScriptedHumanBlock {
  std::int32_t tick = 0;
  std::int32_t holding_ticks = 0;  // ticks the slot's player has had the ball
  std::uint32_t button = 0;        // the button being held, and for how long more
  std::int32_t button_ticks = 0;
  std::uint32_t previous_held = 0;
  std::int32_t rest_ticks = 0;  // no new press for a while after a release
};
inline ScriptedHumanBlock ScriptedHuman;

// One axis of a key stick towards a point: full on when it is more than a
// little way off.
inline std::int16_t ScriptedAxis(std::int32_t delta) {
  if (delta > 256) return 4096;
  if (delta < -256) return -4096;
  return 0;
}

// Holds a button for some ticks; a press waits until the last one is let go.
inline void ScriptedHold(std::uint32_t button, std::int32_t ticks) {
  if (ScriptedHuman.button_ticks > 0 || ScriptedHuman.rest_ticks > 0) return;
  ScriptedHuman.button = button;
  ScriptedHuman.button_ticks = ticks;
}

// Writes slot 0's newest entry for this tick; the rings have moved on.
inline void WriteScriptedHumanInput() {
  ScriptedHumanBlock& s = ScriptedHuman;
  ++s.tick;
  if (ControllerSlots.ControllerCount < 1) return;
  ControllerRecord& slot = ControllerSlots.Controllers[0];
  ControlInput& input = slot.Inputs[slot.RingIndex];
  input = ControlInput{};
  input.HeadingCos = static_cast<std::int16_t>(ViewSetup.HeadingCos4096);
  input.HeadingSin = static_cast<std::int16_t>(ViewSetup.HeadingSin4096);
  const PlayerRecord* player = slot.Player;
  if (!player) return;

  const Point3 ball = Ball.BallState.position;
  const bool holds = Match.BallHolder == player && Match.KickFlag == player->team + 1;
  s.holding_ticks = holds ? s.holding_ticks + 1 : 0;
  // Team 0 attacks the goal at x = 0, team 1 the one at PitchLength.
  const std::int32_t goal_x = player->team == 0 ? 0 : Pitch.PitchLength;
  Point3 aim = ball;
  if (Match.RestartCode != 0) {
    // A restart he takes: a pass on the meter once the players stand.
    if (Match.RestartTaker == player && s.tick % 40 == 0) ScriptedHold(CONTROL_PASS, 6);
    aim = player->position;
  } else if (holds) {
    aim = {static_cast<std::int16_t>(goal_x), 0, Pitch.PitchCentreZ};
    const std::int32_t to_goal = OctagonalDistance(player->position, aim);
    if (to_goal < 10000 && s.holding_ticks > 8) {
      ScriptedHold(CONTROL_SHOOT, 12);
    } else if (s.holding_ticks > 70) {
      ScriptedHold(CONTROL_PASS, 6);
    }
  } else if (Match.KickFlag != 0 && Match.BallHolder && Match.BallHolder->team != player->team &&
             OctagonalDistance(player->position, Match.BallHolder->position) < 400) {
    ScriptedHold((s.tick / 50) % 2 ? CONTROL_SHOOT : CONTROL_PASS, 1);
  } else if (s.tick % 300 == 150) {
    ScriptedHold(CONTROL_ONE_TWO, 1);
  }

  // The stick in the camera's frame: with the heading (4096, 0) the stick's
  // x runs along +x and its z along -z; odd periods show the pitch turned.
  const std::int32_t mirror = (Match.PeriodCode & 1) ? -1 : 1;
  input.AxisX = static_cast<std::int16_t>(mirror * ScriptedAxis(aim.x - player->position.x));
  input.AxisZ = static_cast<std::int16_t>(-mirror * ScriptedAxis(aim.z - player->position.z));

  std::uint32_t held = 0;
  if (s.button_ticks > 0) {
    held = s.button;
    if (--s.button_ticks == 0) s.rest_ticks = 10;
  } else if (s.rest_ticks > 0) {
    --s.rest_ticks;
  }
  input.Held = held;
  input.Released = s.previous_held & ~held;
  s.previous_held = held;
}
