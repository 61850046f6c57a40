// The match must give the same bits on every machine and in every build: a
// seeded run of kicks, bounces, aftertouch and prediction is hashed every
// tick and compared with the hash this game has always given.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <sstream>
#include <string>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/controllers.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/golden_period_test_support.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_checksum.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_setup.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/scripted_play_test_support.h"
#include "match/synthetic_line_up_test_support.h"
#include "session/match_loop.h"

namespace {

std::uint64_t HashMatchState() {
  StateHash h;
  const BallStateRecord& ball = Ball.BallState;
  h.Add(ball.position);
  h.Add(ball.velocity_x);
  h.Add(ball.velocity_y);
  h.Add(ball.velocity_z);
  h.Add(Ball.roll_rate);
  h.Add(Ball.roll_angle);
  h.Add(Ball.spin[0]);
  h.Add(Ball.spin[2]);
  h.Add(Ball.friction_impulse[0]);
  h.Add(Ball.friction_impulse[2]);
  h.Add(Ball.aftertouch_tick);
  h.Add(Ball.steer_count);
  for (int n = 0; n < kPredictionTicks; ++n) h.Add(GetPredictedBall(n).position);
  for (const PlayerRecord& p : Match.MatchPlayers) {
    h.Add(p.position);
    h.Add(p.clip);
    h.Add(p.clip_clock);
    h.Add(p.facing_cos);
    h.Add(p.facing_sin);
  }
  for (std::uint32_t w : MatchRandom.MatchRandomState) h.Add(w);
  h.Add(Match.PossessionTeam);
  h.Add(Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS]);
  return h.value();
}

class DeterminismTest : public ::testing::Test, public MatchFixture {
 protected:
  DeterminismTest() {
    MatchTick = MatchTickBlock{};
    InitialiseClipTables();
    settings_.Weather = 2;  // rain
    PlaceSyntheticLineUp({.home_x = 300,
                          .step_x = 320,
                          .home_z = 500,
                          .step_z = 290,
                          .dress = [](PlayerRecord& p, int k) {
                            p.shooting = static_cast<std::int16_t>(40 + 9 * k);
                            FacePoint(p, {14336, 0, 9216});
                            return k % 3 == 0 ? 0 : 41;
                          }});
    Ball.BallState.position = {14336, 0, 9216};
    Ball.Wind[0] = 96;
    Ball.Wind[1] = -40;
  }

  // Every 60 ticks a player of alternating teams kicks the ball at a power,
  // elevation and direction from the match generator, with spread.
  void Kick(int tick) {
    PlayerRecord& kicker = Match.MatchPlayers[(tick / 60) % 22];
    std::int32_t out[4] = {};
    const std::int32_t power = 6000 + (NextRandom() & 0x3FFF);
    const std::int32_t angle = NextRandom() & 0x1FF;
    ComputeKickVelocity(out, power, angle, 1);
    const std::int32_t heading = NextRandom() & 0xFFF;
    Ball.BallState.velocity_x = Mul32(CosOf(heading, 4096), out[0]) >> 6;
    Ball.BallState.velocity_z = Mul32(SinOf(heading, 4096), out[0]) >> 6;
    Ball.BallState.velocity_y = out[1] << 8;
    Ball.LastStriker = &kicker;
    Ball.aftertouch_tick = 0;
    Ball.curl = (tick / 60) % 2 ? 0 : heading + 700;
    Match.MatchClock = tick;
    Match.PeriodCode = tick < 1500 ? 0 : 1;
    ResetBallTouchState(1, 3);
  }
};

TEST_F(DeterminismTest, ASeededRunGivesTheSameHashEveryTime) {
  std::vector<std::uint64_t> hashes;
  for (int tick = 0; tick < 3000; ++tick) {
    if (tick % 60 == 0) Kick(tick);
    Match.TicksSinceRestart = tick % 60;
    UpdateMatch();  // the player stage steps the players' clips
    hashes.push_back(HashMatchState());
  }
  std::uint64_t all = 0;
  for (std::uint64_t h : hashes) all = all * 31 + h;
  EXPECT_EQ(all, 5891912146121694065u) << "the run's hash changed: the match no longer gives the same bits";
}

// A period of a match between the first two teams of the generated
// database, from the session's match start, run tick by tick as the
// session's loop runs it. The players and the ball are the engine's own;
// what the players do at the ball and how a restart is taken come later, so
// the run stands in for them (scripted_play_test_support.h): the walk-out
// ends in the kick-off, every 60 ticks the nearest outfield player plays one
// of the kicks, a restart left pending is taken where it was given, and
// controller slot 0 releases the pass button every 500 ticks.
constexpr int kPeriodTicks = 5 * 60 * 25;  // half of a 10-minute match
constexpr int kSummaryEvery = 250;
void PressPassOnSlotZero(int tick) {
  ControllerRecord& slot = ControllerSlots.Controllers[0];
  slot.RingIndex = static_cast<std::int16_t>((slot.RingIndex + 1) % kInputRingLength);
  ControlInput& input = slot.Inputs[slot.RingIndex];
  input = ControlInput{};
  if (tick % 500 == 499) input.Released = CONTROL_PASS;
}

// One period, tick by tick: the per-tick hashes and the summary text.
std::vector<MatchChecksum> RunDatabasePeriod(std::string& summary) {
  DatabaseMatch match(testkit::GameDir());
  DatabaseMatchOptions options;
  options.wind = 2;
  options.injuries = 1;
  options.weather = 2;  // rain
  match.Start(options);
  std::vector<MatchChecksum> hashes;
  std::ostringstream text;
  text << std::hex;
  int restart_pending = 0;
  std::int16_t last_restart = Match.RestartCode;
  std::int16_t last_score[2] = {Match.TeamScore[0], Match.TeamScore[1]};
  std::ostringstream events;
  for (int tick = 0; tick < kPeriodTicks; ++tick) {
    if (tick == 50) SetUpKickOff();  // the walk-out is over
    if (tick >= 75 && tick % 60 == 15 && Match.RestartCode == RESTART_NONE)
      ScriptedExecutorKick(tick / 60);
    restart_pending = TakeRestartLeftPending(restart_pending);
    PressPassOnSlotZero(tick);
    RunMatchTick();
    hashes.push_back(ComputeMatchChecksum());
    if (Match.RestartCode != last_restart && Match.RestartCode != RESTART_NONE)
      events << "tick " << tick + 1 << " restart " << Match.RestartCode << "\n";
    last_restart = Match.RestartCode;
    if (Match.TeamScore[0] != last_score[0] || Match.TeamScore[1] != last_score[1])
      events << "tick " << tick + 1 << " goal " << Match.TeamScore[0] << "-" << Match.TeamScore[1]
             << "\n";
    last_score[0] = Match.TeamScore[0];
    last_score[1] = Match.TeamScore[1];
    if ((tick + 1) % kSummaryEvery == 0) {
      const MatchChecksum& h = hashes.back();
      text << "tick " << std::dec << tick + 1 << std::hex << " ball " << (h.ball & 0xFFFFFFFF)
           << " players " << (h.players & 0xFFFFFFFF) << " random " << (h.random & 0xFFFFFFFF)
           << " words " << (h.words & 0xFFFFFFFF) << "\n";
    }
  }
  text << events.str();
  text << std::dec << "score " << Match.TeamScore[0] << "-" << Match.TeamScore[1] << " possession "
       << Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] << "/"
       << Match.TeamMatchStats[1][TEAM_STAT_POSSESSION_TICKS] << " ball " << Ball.BallState.position.x
       << "," << Ball.BallState.position.z << "\n";
  summary = text.str();
  return hashes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DatabaseMatchDeterminism, APeriodBetweenTwoDatabaseTeamsGivesTheCheckedInSummary) {
  std::string summary;
  const std::vector<MatchChecksum> first = RunDatabasePeriod(summary);
  const std::vector<std::string> got = Lines(summary);
  const std::vector<std::string> want = Lines(kDatabaseMatchGolden);
  for (std::size_t i = 0; i < got.size() || i < want.size(); ++i) {
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    ASSERT_EQ(g, w) << "the summary first differs at line " << i + 1 << " (checkpoints every "
                    << kSummaryEvery << " ticks); whole summary:\n" << summary;
  }
  // A second run in the same process gives the same bits at every tick.
  std::string again;
  const std::vector<MatchChecksum> second = RunDatabasePeriod(again);
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t tick = 0; tick < first.size(); ++tick) {
    const char* group = FirstDifferingGroup(first[tick], second[tick]);
    ASSERT_EQ(group, nullptr) << "the second run differs first at tick " << tick + 1 << " in the "
                              << group;
  }
}

}  // namespace
