#include "match/match_checksum.h"

#include "match/ball.h"
#include "match/match_random.h"

namespace {

std::uint64_t HashBall() {
  StateHash h;
  const BallStateRecord& b = Ball.BallState;
  h.Add(b.position);
  h.Add(b.velocity_x);
  h.Add(b.velocity_y);
  h.Add(b.velocity_z);
  h.Add(Ball.roll_rate);
  h.Add(Ball.roll_angle);
  for (int i = 0; i < 3; ++i) h.Add(Ball.spin[i]);
  h.Add(Ball.aftertouch_tick);
  for (int n = 0; n < kPredictionTicks; ++n) h.Add(GetPredictedBall(n).position);
  return h.value();
}

std::uint64_t HashPlayers() {
  StateHash h;
  for (const PlayerRecord& p : Match.MatchPlayers) {
    h.Add(p.position);
    h.Add(p.origin);
    h.Add(p.velocity);
    h.Add(p.clip);
    h.Add(p.clip_clock);
    h.Add(p.facing_cos);
    h.Add(p.facing_sin);
    h.Add(p.active);
    h.Add(p.team);
    h.Add(p.action_class);
    h.Add(p.marks ? p.marks->index : -1);
  }
  return h.value();
}

std::uint64_t HashRandom() {
  StateHash h;
  for (std::uint32_t w : MatchRandom.MatchRandomState) h.Add(w);
  return h.value();
}

std::uint64_t HashWords() {
  StateHash h;
  h.Add(Match.MatchTickCounter);
  h.Add(Match.RestartCode);
  h.Add(Match.PeriodCode);
  h.Add(Match.PossessionTeam);
  h.Add(Match.PossessionTicks);
  h.Add(Match.TeamScore[0]);
  h.Add(Match.TeamScore[1]);
  h.Add(Match.KickFlag);
  h.Add(Match.StoppageTimer);
  h.Add(Match.RestartDelay);
  for (int team = 0; team < 2; ++team)
    for (std::int32_t counter : Match.TeamMatchStats[team]) h.Add(counter);
  return h.value();
}

}  // namespace

MatchChecksum ComputeMatchChecksum() {
  MatchChecksum c;
  c.ball = HashBall();
  c.players = HashPlayers();
  c.random = HashRandom();
  c.words = HashWords();
  return c;
}

const char* FirstDifferingGroup(const MatchChecksum& a, const MatchChecksum& b) {
  if (a.random != b.random) return "random generator";
  if (a.ball != b.ball) return "ball";
  if (a.players != b.players) return "player records";
  if (a.words != b.words) return "match words";
  return nullptr;
}
