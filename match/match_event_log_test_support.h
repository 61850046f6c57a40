// A log of what a match did, a line each: restarts, goals, fouls, cards,
// offsides and periods; and a ball placed at a player's feet for scenarios.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"

// The ball at the kicker's feet, the kicker facing the goal he attacks, with
// no receiver chosen yet.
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

// The events of a match, a line each: restarts, goals, fouls,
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
