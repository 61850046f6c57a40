// What every clip does, pinned clip by clip: for each clip id 0..199 a hash
// of what starting the clip leaves behind, and one of where a held ball sits
// in it, over a set of situations chosen so that each branch of the clip's
// set-up shows (human or computer, open play or a restart, a plan or none,
// the side of the pitch and the facing, a booked or sent-off fouler, the
// clock before or after the contact). A figure that changes names the clip
// whose rows changed; when a change is meant, the failing test prints the
// new table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/crt/crt.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/clip_row_pins_test_support.h"
#include "match/controls/controllers.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/state_hash_test_support.h"
#include "records/match_settings.h"

namespace {

// The presentation's calls, in order, with their arguments.
StateHash presentation_calls;

constexpr MatchPresentationHooks RecordingPresentation() {
  MatchPresentationHooks hooks = kQuietMatchPresentation;
  hooks.QueueSoundEffect = [](std::int32_t effect, std::int32_t delay) {
    presentation_calls.Add(1);
    presentation_calls.Add(effect);
    presentation_calls.Add(delay);
  };
  hooks.SayEvent = [](std::int32_t event, std::int32_t chance, std::int32_t force) {
    presentation_calls.Add(2);
    presentation_calls.Add(event);
    presentation_calls.Add(chance);
    presentation_calls.Add(force);
  };
  hooks.SayPlayEvent = [](std::int32_t event) {
    presentation_calls.Add(3);
    presentation_calls.Add(event);
  };
  return hooks;
}

constexpr int kPinnedClips = 200;
constexpr int kPlayer = 3;
constexpr int kFouler = 15;

struct SetUpSituation {
  bool human;
  std::uint16_t options;  // the controller's option word
  std::uint16_t preferred_foot;
  std::int16_t plan_clip;
  std::int16_t restart;
  Point3 at;
  std::int16_t facing_cos, facing_sin;
  std::uint8_t fouler_red_card;  // 2: no fouler
  std::int16_t old_class;
  bool same_clip;  // the clip is started again while it plays
};

// Both sides of the pitch (its centre line is z 9216) and all four quarters
// of the facing.
constexpr SetUpSituation kSetUpSituations[] = {
    {false, 0, 1, 0, 0, {6000, 0, 4000}, 4096, 0, 2, 0, false},
    {false, 0, 0, 41, 3, {20000, 0, 14000}, -2896, 2896, 0, ACTION_SLIDE, false},
    {true, CONTROL_OPTION_PREFERRED_FOOT, 1, 0, 0, {9000, 0, 3000}, -4096, 0, 1, 0, false},
    {true, 0, 0, 0, 5, {15000, 0, 12000}, 4096, 0, 1, 0, false},
    {true, CONTROL_OPTION_PREFERRED_FOOT, 0, 64, 0, {11000, 0, 16000}, 2896, -2896, 0, 0, false},
    {true, CONTROL_OPTION_PREFERRED_FOOT, 2, 0, 5, {4000, 0, 2000}, 0, -4096, 2, 0, true},
};

class ClipRowsTest : public ::testing::Test, public MatchFixture {
 protected:
  ClipRowsTest() {
    InitialiseClipTables();
    MatchPresentation = RecordingPresentation();
    // Each clip carries the ball at a point of its own.
    for (int c = 0; c < kClipCount; ++c) SetBallPoint(c, 150 + c, -120 - c % 7, 40 + c % 13);
  }

  std::uint64_t SetUpFigure(int clip) {
    StateHash h;
    for (const SetUpSituation& s : kSetUpSituations) {
      ResetMatchGlobals();
      Match.CurrentMatchSettings = &settings_;
      ControllerSlots = ControllersBlock{};
      settings_.ControlOptions[0] = 0;
      SeedRandom(3);
      crt::srand(7);
      Ball.BallState = BallStateRecord{};
      presentation_calls = StateHash{};

      PlayerRecord& p = Match.MatchPlayers[kPlayer];
      p.index = kPlayer;
      p.active = 1;
      p.position = s.at;
      p.origin = s.at;
      p.target = {static_cast<std::int16_t>(s.at.x + 2400), 0,
                  static_cast<std::int16_t>(s.at.z + 1800)};
      p.velocity = {30, 0, -20};
      p.facing_cos = s.facing_cos;
      p.facing_sin = s.facing_sin;
      p.preferred_foot = s.preferred_foot;
      p.plan_clip = s.plan_clip;
      p.action_class = s.old_class;
      p.mirrored = 1;
      const int current = s.same_clip ? clip : 154;
      p.clip = static_cast<std::int16_t>(current);
      p.clip_record = &ClipRecordFor(current);
      p.clock_step = p.clip_record->clock_step;
      p.clip_clock = 5000;
      if (s.human) Control(p, 0, s.options);
      Match.RestartCode = s.restart;
      if (s.fouler_red_card != 2) {
        Match.FoulingPlayer = &Match.MatchPlayers[kFouler];
        Match.MatchPlayers[kFouler].index = kFouler;
        Match.PlayerMatchStats[kFouler].red_card = s.fouler_red_card;
      }

      SetPlayerAnimation(p, clip);

      h.Add(p.clip);
      h.Add(p.previous_clip);
      h.Add(p.queued_clip);
      h.Add(p.action_class);
      h.Add(p.previous_action_class);
      h.Add(p.clip_clock);
      h.Add(p.clock_step);
      h.Add(p.ticks_left);
      h.Add(p.contact_done);
      h.Add(p.mirrored);
      h.Add(p.facing_cos);
      h.Add(p.facing_sin);
      h.Add(p.position);
      h.Add(p.origin);
      h.Add(p.velocity);
      h.Add(Match.PlayerMatchStats[kPlayer].tackles);
      h.Add(Match.ForcedCardPlayer == &p);
      h.Add(Match.KickFlag);
      h.Add(Ball.BallState.position);
      for (std::uint32_t w : MatchRandom.MatchRandomState) h.Add(w);
      h.Add(crt::rand());
      h.Add(static_cast<std::int64_t>(presentation_calls.value()));
    }
    return h.value();
  }

  // The ball held by a player in `clip` with every action class, the clock
  // before, at and after the contact (and about clip 117's punt at 400),
  // the contact done or not, and the ball in either half.
  std::uint64_t HeldBallFigure(int clip) {
    StateHash h;
    const std::int32_t contact = ClipRecordFor(clip).contact_time;
    const std::int32_t clocks[] = {0, 399, 400, contact > 0 ? contact - 1 : 0, contact, 4095};
    for (std::int16_t action = 0; action <= ACTION_OTHER; ++action) {
      for (std::int32_t clock : clocks) {
        for (std::uint16_t done : {0, 1}) {
          for (std::int16_t ball_x : {9000, 20000}) {
            ResetMatchGlobals();
            Match.CurrentMatchSettings = &settings_;
            Ball = BallBlock{};
            PlayerRecord& p = Match.MatchPlayers[kPlayer];
            p.index = kPlayer;
            p.team = 1;
            p.active = 1;
            p.position = {12000, 0, 7000};
            p.velocity = {12, 0, -7};
            p.facing_cos = 2896;
            p.facing_sin = -2896;
            p.clip = static_cast<std::int16_t>(clip);
            p.clip_record = &ClipRecordFor(clip);
            p.clock_step = p.clip_record->clock_step;
            p.clip_clock = clock;
            p.contact_done = done;
            p.action_class = action;
            Match.BallHolder = &p;
            Match.KickFlag = 2;
            Match.RestartSpot = {2222, 0, 4444};
            Ball.BallState.position = {ball_x, 80, 3456};
            Ball.BallState.velocity_x = 900;
            Ball.BallState.velocity_y = -300;
            Ball.BallState.velocity_z = 700;
            Ball.spin[0] = 50;
            Ball.spin[2] = -60;
            Ball.roll_rate = 30;

            StepBall(0);

            const BallStateRecord& b = Ball.BallState;
            h.Add(b.position);
            h.Add(b.velocity_x);
            h.Add(b.velocity_y);
            h.Add(b.velocity_z);
            h.Add(Ball.ball_speed);
            h.Add(Ball.roll_rate);
            h.Add(Ball.roll_angle);
            h.Add(Ball.roll_impulse);
            for (int i = 0; i < 3; ++i) {
              h.Add(Ball.spin[i]);
              h.Add(Ball.friction_impulse[i]);
            }
            h.Add(Match.KickFlag);
            h.Add(Match.PossessionTeam);
          }
        }
      }
    }
    return h.value();
  }
};

std::string Table(const std::uint64_t (&figures)[kPinnedClips]) {
  std::string text;
  char item[32];
  for (int c = 0; c < kPinnedClips; ++c) {
    std::snprintf(item, sizeof item, "0x%016llxull,%s", static_cast<unsigned long long>(figures[c]),
                  c % 4 == 3 ? "\n" : " ");
    text += item;
  }
  return text;
}

void ExpectPinned(const std::uint64_t (&got)[kPinnedClips],
                  const std::uint64_t (&want)[kPinnedClips], const char* what) {
  int wrong = 0;
  for (int c = 0; c < kPinnedClips; ++c) {
    if (got[c] != want[c]) {
      ADD_FAILURE() << what << " of clip " << c << " changed";
      ++wrong;
    }
  }
  if (wrong) ADD_FAILURE() << "the new figures:\n" << Table(got);
}

TEST_F(ClipRowsTest, EveryClipStartsAsItAlwaysHas) {
  std::uint64_t got[kPinnedClips];
  for (int c = 0; c < kPinnedClips; ++c) got[c] = SetUpFigure(c);
  ExpectPinned(got, kClipSetUpPins, "the set-up");
}

TEST_F(ClipRowsTest, EveryClipHoldsTheBallWhereItAlwaysHas) {
  std::uint64_t got[kPinnedClips];
  for (int c = 0; c < kPinnedClips; ++c) got[c] = HeldBallFigure(c);
  ExpectPinned(got, kHeldBallPins, "the held ball");
}

}  // namespace
