// The match must give the same bits on every machine and in every build: a
// seeded run of kicks, bounces, aftertouch and prediction is hashed every
// tick by the match checksum and compared with the hash this game gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/golden_match_test_support.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_checksum.h"
#include "match/match_codes.h"
#include "match/match_event_log_test_support.h"
#include "match/match_fixture_test_support.h"
#include "match/match_setup.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/scripted_human_test_support.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "match/state_hash_test_support.h"
#include "match/synthetic_line_up_test_support.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

// The whole checksum of the tick, folded into one word.
std::uint64_t FoldedChecksum() {
  const MatchChecksum c = ComputeMatchChecksum();
  StateHash h;
  for (std::uint64_t group : {c.random, c.ball, c.players, c.words, c.controls})
    h.Add(static_cast<std::int64_t>(group));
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
    hashes.push_back(FoldedChecksum());
  }
  std::uint64_t all = 0;
  for (std::uint64_t h : hashes) all = all * 31 + h;
  EXPECT_EQ(all, 2580851513231112075u) << "the run's hash changed: the match no longer gives the same bits";
}

// Whole matches between the first two teams of the generated database, from
// the session's match start to the end of the match, run tick by tick as the
// session's loop runs it, with the session's own input stage: a 3-minute
// league match of the computer against the computer; the same with
// controller slot 0 steering team 0 from a script fed to the rings the way
// network play feeds them (scripted_human_test_support.h); and a match that
// is only a penalty shoot-out.
enum class GoldenRun { kLeague, kScriptedHuman, kShootOutOnly };
constexpr int kSummaryEvery = 500;
constexpr int kTickLimit = 30000;  // a match that never ends fails the summary

void ScriptedHumanTick() {
  AdvanceInputRings();
  WriteScriptedHumanInput();
}

struct TeamTotals {
  std::int32_t passes = 0;
  std::int32_t completed = 0;
  std::int32_t shots = 0;
  std::int32_t tackles = 0;
  std::int32_t challenges_won = 0;
};

TeamTotals TotalsOf(std::int32_t team) {
  TeamTotals t;
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  for (std::int32_t k = first; k < last && k < kMatchRecordCount; ++k) {
    const PlayerMatchStatsRow& row = Match.PlayerMatchStats[k];
    t.passes += row.passes;
    t.completed += row.passes_completed;
    t.shots += row.shots;
    t.tackles += row.tackles;
    t.challenges_won += row.challenges_won;
  }
  return t;
}

// The whole match, tick by tick: each tick's digest goes to `each_tick`
// (which may stop the match by returning false); the summary text comes back.
using TickDigests = std::function<bool(int tick, const MatchStateDigest&)>;
std::string RunDatabaseMatch(GoldenRun run, const TickDigests& each_tick) {
  DatabaseMatch match(testkit::GameDir());
  DatabaseMatchOptions options;
  options.length = 3;
  options.wind = 2;
  options.injuries = 1;
  options.weather = 2;  // rain
  options.fouls = 1;
  options.bookings = 1;
  options.offside = 1;
  options.strictness = 160;
  options.judgement = 40;
  if (run == GoldenRun::kShootOutOnly) options.flags = MATCH_SHOOT_OUT_ONLY;
  match.Start(options);
  if (run == GoldenRun::kScriptedHuman) {
    ScriptedHuman = ScriptedHumanBlock{};
    EXPECT_TRUE(BindController(0, 0, 0));
    MatchSessionHooks.TickInput = ScriptedHumanTick;
  }
  std::ostringstream text;
  text << std::hex;
  MatchEventLog events;
  int tick = 0;
  for (; tick < kTickLimit && MatchSession.CurrentMatchEndCode == 0; ++tick) {
    RunMatchTick();
    const MatchStateDigest digest = TakeMatchStateDigest();
    if (!each_tick(tick + 1, digest)) break;
    events.Note(tick + 1);
    if ((tick + 1) % kSummaryEvery == 0) {
      const MatchChecksum h = ChecksumOf(digest);
      text << "tick " << std::dec << tick + 1 << std::hex << " ball " << (h.ball & 0xFFFFFFFF)
           << " players " << (h.players & 0xFFFFFFFF) << " random " << (h.random & 0xFFFFFFFF)
           << " words " << (h.words & 0xFFFFFFFF) << " controls " << (h.controls & 0xFFFFFFFF)
           << "\n";
    }
  }
  text << std::dec << events.Text();
  for (std::int32_t team = 0; team < 2; ++team) {
    const TeamTotals t = TotalsOf(team);
    text << "team " << team << " passes " << t.passes << " completed " << t.completed << " shots "
         << t.shots << " tackles " << t.tackles << " challenges won " << t.challenges_won << "\n";
  }
  if (ShootOut.ShootOutKicks[0] != 0 || ShootOut.ShootOutKicks[1] != 0) {
    text << "shoot-out " << Match.ShootOutScore[0] << "-" << Match.ShootOutScore[1] << " kicks "
         << ShootOut.ShootOutKicks[0] << "-" << ShootOut.ShootOutKicks[1] << "\n";
  }
  text << "ended at tick " << tick << " period " << Match.PeriodCode << " score "
       << Match.TeamScore[0] << "-" << Match.TeamScore[1] << " possession "
       << Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] << "/"
       << Match.TeamMatchStats[1][TEAM_STAT_POSSESSION_TICKS] << " ball " << Ball.BallState.position.x
       << "," << Ball.BallState.position.z << "\n";
  MatchLoop = MatchLoopBlock{};
  MatchSessionHooks.TickInput = nullptr;
  return text.str();
}

// The run's summary, keeping each tick's digest.
std::string RunDatabaseMatch(GoldenRun run, std::vector<MatchStateDigest>& digests) {
  return RunDatabaseMatch(run, [&](int, const MatchStateDigest& digest) {
    digests.push_back(digest);
    return true;
  });
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectSummary(const std::string& summary, const char* golden) {
  const std::vector<std::string> got = Lines(summary);
  const std::vector<std::string> want = Lines(golden);
  for (std::size_t i = 0; i < got.size() || i < want.size(); ++i) {
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    ASSERT_EQ(g, w) << "the summary first differs at line " << i + 1 << " (checkpoints every "
                    << kSummaryEvery << " ticks); whole summary:\n" << summary;
  }
}

// A second run in the same process gives the same bits at every tick.
void ExpectSameRunAgain(const std::vector<MatchStateDigest>& first, GoldenRun run) {
  std::size_t ticks = 0;
  std::string field;
  RunDatabaseMatch(run, [&](int tick, const MatchStateDigest& digest) {
    ticks = static_cast<std::size_t>(tick);
    if (ticks <= first.size()) field = FirstDifferingField(first[ticks - 1], digest);
    return ticks <= first.size() && field.empty();
  });
  ASSERT_EQ(field, "") << "the second run differs first at tick " << ticks << " in " << field;
  EXPECT_EQ(ticks, first.size()) << "the second run ended at another tick";
}

TEST(DatabaseMatchDeterminism, AWholeMatchBetweenTwoDatabaseTeamsGivesTheCheckedInSummary) {
  std::vector<MatchStateDigest> first;
  ExpectSummary(RunDatabaseMatch(GoldenRun::kLeague, first), kDatabaseMatchGolden);
  ExpectSameRunAgain(first, GoldenRun::kLeague);
}

TEST(DatabaseMatchDeterminism, AWholeMatchWithAScriptedHumanGivesTheCheckedInSummary) {
  std::vector<MatchStateDigest> first;
  ExpectSummary(RunDatabaseMatch(GoldenRun::kScriptedHuman, first), kScriptedHumanMatchGolden);
  ExpectSameRunAgain(first, GoldenRun::kScriptedHuman);
}

TEST(DatabaseMatchDeterminism, AShootOutOnlyMatchGivesTheCheckedInSummary) {
  std::vector<MatchStateDigest> first;
  ExpectSummary(RunDatabaseMatch(GoldenRun::kShootOutOnly, first), kShootOutMatchGolden);
  ExpectSameRunAgain(first, GoldenRun::kShootOutOnly);
}

}  // namespace
