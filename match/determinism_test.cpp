// The match must give the same bits on every machine and in every build: a
// seeded run of kicks, bounces, aftertouch and prediction is hashed every
// tick and compared with the hash this game has always given.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/ball.h"
#include "match/geometry.h"
#include "match/match_fixture.h"
#include "match/match_tick.h"
#include "match/player_animation.h"
#include "match/tactics.h"

namespace {

class StateHash {
 public:
  void Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<std::uint8_t>(value >> (8 * i));
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const Point3& p) {
    Add(p.x);
    Add(p.y);
    Add(p.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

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
    std::vector<TacticsEntry> block;
    for (int i = 0; i < 11; ++i) {
      block.push_back({static_cast<std::int16_t>(300 + 320 * i),
                       static_cast<std::int16_t>(500 + 290 * i), static_cast<std::int16_t>(i),
                       1024, 512, 512, 512});
    }
    const auto bytes = static_cast<std::uint32_t>(block.size() * sizeof(TacticsEntry));
    ApplyTactics(block.data(), bytes, 1, 11, 22);
    ApplyTactics(block.data(), bytes, 0, 0, 11);
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.active = 1;
      p.position = p.kick_off;
      p.shooting = static_cast<std::int16_t>(40 + 9 * k);
      FacePoint(p, {14336, 0, 9216});
      SetPlayerAnimation(p, k % 3 == 0 ? 0 : 41);
    }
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
    UpdateMatch();
    // Players step their clips as the animation would.
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      if (p.clip_clock + p.clock_step >= 4096) {
        StepPlayerAnimation(p, -1, kNoPrediction);
      } else {
        p.clip_clock += p.clock_step;
      }
    }
    hashes.push_back(HashMatchState());
  }
  std::uint64_t all = 0;
  for (std::uint64_t h : hashes) all = all * 31 + h;
  EXPECT_EQ(all, 522493582590071081u) << "the run's hash changed: the match no longer gives the same bits";
}

}  // namespace
