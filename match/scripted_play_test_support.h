// The stand-in for what players do at the ball in open play, until the
// decisions at the ball come in: every 60 ticks the nearest outfield player
// plays one of the kicks, and 30 ticks later an opponent near the ball
// slides at it; and a log of what the match did. Shared by the engine's
// golden match and its benchmark, so both play the same match.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/geometry.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"

inline constexpr std::int32_t kScriptedTackleReach = 1024;

inline PlayerRecord* NearestOutfieldPlayerToBall() {
  PlayerRecord* nearest = nullptr;
  std::int32_t best = 0x7FFFFFFF;
  for (int k = 0; k < Match.PlayerCount; ++k) {
    PlayerRecord& p = Match.MatchPlayers[k];
    if (!p.active || k == 0 || k == Match.TeamBStart) continue;
    const std::int32_t d = OctagonalDistance(p.position, Ball.BallState.position);
    if (d < best) {
      best = d;
      nearest = &p;
    }
  }
  return nearest;
}

// The ball at the kicker's feet, the kicker facing the goal he attacks, with
// no receiver chosen yet (the choice of a kick is not built).
inline void GiveBallTo(PlayerRecord& kicker) {
  BallStateRecord& ball = Ball.BallState;
  ball.position = {kicker.position.x, 0, kicker.position.z};
  ball.previous_position = ball.position;
  ball.velocity_x = ball.velocity_y = ball.velocity_z = 0;
  Match.BallHolder = &kicker;
  Match.KickFlag = static_cast<std::int16_t>(kicker.team + 1);
  Match.PossessionTeam = static_cast<std::int16_t>(kicker.team);
  kicker.partner = nullptr;
  const std::int16_t goal_x = kicker.team == 0 ? 0 : Pitch.PitchLength;
  FacePoint(kicker, {goal_x, 0, Pitch.PitchCentreZ});
}

// Kick n of the run: the nearest outfield player gets the ball at his feet
// and plays one of seven kicks in turn.
inline void ScriptedExecutorKick(int n) {
  PlayerRecord* kicker = NearestOutfieldPlayerToBall();
  if (!kicker) return;
  GiveBallTo(*kicker);
  switch (n % 7) {
    case 0:
      FindBestTarget(*kicker, 2048, 2048, 12000, 1, 1024);
      PassToTarget(*kicker, 256, 1);
      break;
    case 1: ShootAtGoal(*kicker); break;
    case 2: PlayLongPassForward(*kicker); break;
    case 3: KickToSpot(*kicker, (n / 7) % 4); break;
    case 4: PlayCross(*kicker, 0, 0); break;
    case 5: KickAlongFacing(*kicker, 682); break;
    default: PlayLoftedKick(*kicker, n & 1, (n >> 1) & 1); break;
  }
}

// A slide at the ball: the opponent nearest to the ball's holder (or to the
// ball, given first to the nearest outfield player) slides at it when he is
// near enough, as a tackler would.
inline void ScriptedTackle() {
  PlayerRecord* holder = Match.KickFlag != 0 ? Match.BallHolder : nullptr;
  if (!holder) {
    holder = NearestOutfieldPlayerToBall();
    if (!holder) return;
    GiveBallTo(*holder);
  }
  PlayerRecord* tackler = nullptr;
  std::int32_t best = kScriptedTackleReach;
  for (int k = 0; k < Match.PlayerCount; ++k) {
    PlayerRecord& p = Match.MatchPlayers[k];
    if (!p.active || p.team == holder->team || k == 0 || k == Match.TeamBStart) continue;
    const std::int32_t d = OctagonalDistance(p.position, holder->position);
    if (d < best) {
      best = d;
      tackler = &p;
    }
  }
  if (!tackler) return;
  FacePoint(*tackler, Ball.BallState.position);
  SetPlayerAnimation(*tackler, ChooseSlideTackleClip(*tackler));
}

// What the script plays in a tick of open play: a kick at 15 past every
// 60 ticks, a slide at 45 past.
inline void ScriptOpenPlay(int tick) {
  const bool open = Match.RestartCode == RESTART_NONE && Match.PeriodCode >= PERIOD_FIRST_HALF &&
                    Match.PeriodCode <= PERIOD_EXTRA_SECOND && Match.StoppageTimer == 0;
  if (!open) return;
  if (tick % 60 == 15) ScriptedExecutorKick(tick / 60);
  if (tick % 60 == 45) ScriptedTackle();
}

// The events of a scripted match, a line each: restarts, goals, fouls,
// cards, offsides and periods, as the tick left them.
class MatchEventLog {
 public:
  MatchEventLog() { Take(); }
  void Note(int tick) {
    const Snapshot now = Snap();
    if (now.restart != last_.restart && now.restart != RESTART_NONE)
      Line(tick) << "restart " << now.restart << "\n";
    if (now.score[0] != last_.score[0] || now.score[1] != last_.score[1])
      Line(tick) << "goal " << now.score[0] << "-" << now.score[1] << "\n";
    if (now.foul != last_.foul && now.foul != 0) Line(tick) << "foul " << now.foul << "\n";
    for (int team = 0; team < 2; ++team) {
      if (now.yellow[team] != last_.yellow[team]) Line(tick) << "yellow card team " << team << "\n";
      if (now.red[team] != last_.red[team]) Line(tick) << "red card team " << team << "\n";
      if (now.offside[team] != last_.offside[team]) Line(tick) << "offside against team " << 1 - team << "\n";
    }
    if (now.period != last_.period) Line(tick) << "period " << now.period << "\n";
    last_ = now;
  }
  std::string Text() const { return text_.str(); }

 private:
  struct Snapshot {
    std::int16_t restart = 0;
    std::int16_t score[2] = {};
    std::int16_t foul = 0;
    std::int32_t yellow[2] = {};
    std::int32_t red[2] = {};
    std::int32_t offside[2] = {};
    std::int16_t period = 0;
  };
  static Snapshot Snap() {
    Snapshot s;
    s.restart = Match.RestartCode;
    s.foul = FoulState.FoulKind;
    s.period = Match.PeriodCode;
    for (int team = 0; team < 2; ++team) {
      s.score[team] = Match.TeamScore[team];
      s.yellow[team] = Match.TeamMatchStats[team][TEAM_STAT_YELLOW_CARDS];
      s.red[team] = Match.TeamMatchStats[team][TEAM_STAT_RED_CARDS];
      s.offside[team] = Match.TeamMatchStats[team][TEAM_STAT_OFFSIDES];
    }
    return s;
  }
  void Take() { last_ = Snap(); }
  std::ostringstream& Line(int tick) {
    text_ << "tick " << tick << " ";
    return text_;
  }
  Snapshot last_;
  std::ostringstream text_;
};
