// A fresh match state for the engine's tests, with a bank of blank frames
// linked to every clip so that frame readers have something to read.
#pragma once

#include <vector>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/kick_meters.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "records/match_settings.h"

class MatchFixture {
 public:
  MatchFixture() {
    ResetMatchGlobals();
    Ball = BallBlock{};
    Clips = StaticAnimationClips();
    ControllerSlots = ControllersBlock{};
    KickMeters = KickMetersBlock{};
    MatchPresentation = kQuietMatchPresentation;
    SeedRandom(0);
    Match.CurrentMatchSettings = &settings_;
    for (int c = 0; c < kClipCount; ++c) {
      frames_[c].assign(Clips.AnimationClips[c].frame_count, MotionFrame{});
      Clips.AnimationClips[c].frames = frames_[c].data();
    }
  }
  MotionFrame& Frame(int clip, int index) { return frames_[clip][index]; }
  // Every frame of a clip carries the ball at the same point.
  void SetBallPoint(int clip, std::int32_t x, std::int32_t y, std::int32_t z) {
    for (MotionFrame& f : frames_[clip]) {
      f.ball_x = x;
      f.ball_y = y;
      f.ball_z = z;
    }
  }
  // Record `index` active on the pitch at `at`, on the team its place in
  // the records gives, facing (cos, sin).
  static PlayerRecord& PlaceRecord(int index, Point3 at, std::int16_t cos = 4096,
                                   std::int16_t sin = 0) {
    PlayerRecord& p = Match.MatchPlayers[index];
    p.index = static_cast<std::int16_t>(index);
    p.team = index < Match.TeamBStart ? 0 : 1;
    p.active = 1;
    p.position = at;
    p.facing_cos = cos;
    p.facing_sin = sin;
    return p;
  }
  // Binds a controller slot to a player.
  void Control(PlayerRecord& player, int slot, std::uint16_t options) {
    ControllerSlots.Controllers[slot].Player = &player;
    if (ControllerSlots.ControllerCount <= slot) ControllerSlots.ControllerCount = slot + 1;
    settings_.ControlOptions[slot] = options;
    player.human = 1;
  }
  MatchSettings settings_{};

 private:
  std::vector<MotionFrame> frames_[kClipCount];
};
