#include "tools/match_runner/match_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "database/database.h"
#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "host/fs/paths.h"
#include "management/line_up_selection.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/motion_capture.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/session_words.h"
#include "match/stadium_points.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "session/match_loop.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace match_runner {
namespace {

constexpr int kBenchSlots = 5;  // bench squad entries a side

struct RestartRow {
  std::int16_t code;
  const char* name;
  bool for_a_side;  // the code plus 16 is the same restart for team 1
};
constexpr RestartRow kRestartRows[] = {
    {RESTART_KICK_OFF, "kick-off", true},
    {RESTART_GOAL_KICK, "goal kick", true},
    {RESTART_THROW_IN, "throw-in", true},
    {RESTART_CORNER, "corner", true},
    {RESTART_FREE_KICK, "free kick", true},
    {RESTART_INDIRECT_FREE_KICK, "indirect free kick", true},
    {RESTART_PENALTY, "penalty", true},
    {RESTART_AFTER_GOAL, "goal", true},
    {RESTART_KEEPER_BALL, "keeper's ball", true},
    {RESTART_MATCH_START, "walk-out", false},
    {RESTART_SHOOT_OUT_DECIDED, "shoot-out decided", false},
    {RESTART_PERIOD_OVER, "period over", false},
    {RESTART_THROW_RELEASED, "throw released", false},
};

const RestartRow* FindRestart(std::int32_t code) {
  for (const RestartRow& row : kRestartRows) {
    if (code == row.code) return &row;
    if (row.for_a_side && code == row.code + kSecondTeamRestart) return &row;
  }
  return nullptr;
}

// The current folder is the program folder for the scope's length: the
// match set-up reads the tactics files from it.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The front end's part of a match start: the options, the flags of the kind,
// the home team's stadium and the teams, then the session's match start.
void StartMatch(const MatchOrder& order) {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.Referee = static_cast<std::uint8_t>(order.referee);
  settings.MatchOption0 = order.options.fouls;
  settings.MatchOption1 = order.options.injuries;
  settings.OptionBookings = order.options.bookings;
  settings.OptionSubstitutions = order.options.substitutions;
  settings.OptionOffside = order.options.offside;
  settings.MatchOption16 = static_cast<std::uint8_t>(order.wind);
  settings.Weather = static_cast<std::uint8_t>(order.weather);
  settings.MatchLength = static_cast<std::uint16_t>(order.minutes);
  settings.MatchFlags = MatchFlagsOf(order.kind);
  FrontEndMatch.MatchStadium = Database.DatabaseTeams[order.home].stadium;
  SetUpMatchTeams(order.home, order.away);
  StartMatchWithoutDisplay();
}

// The session's tick says when the match session ends.
bool MatchFinished() { return MatchSession.CurrentMatchEndCode != 0; }

bool PlayPeriod(std::int16_t period) {
  return (period >= PERIOD_FIRST_HALF && period <= PERIOD_EXTRA_SECOND) ||
         period == PERIOD_SHOOT_OUT;
}

// Open play of the halves. The shoot-out is left out: its players stand in
// the centre circle from kick to kick.
bool InOpenPlay() {
  return Match.RestartCode == RESTART_NONE && Match.PeriodCode >= PERIOD_FIRST_HALF &&
         Match.PeriodCode <= PERIOD_EXTRA_SECOND;
}

// Where no figure keeps to the pitch: the teams' walk out of the tunnel and
// back to it, and the scene after the final whistle.
bool FiguresMayLeaveThePitch() {
  return Match.RestartCode == RESTART_MATCH_START || Match.RestartCode == RESTART_PERIOD_OVER ||
         !PlayPeriod(Match.PeriodCode);
}

std::int32_t FirstRecordOf(std::int32_t team) { return team == 0 ? 0 : Match.TeamBStart; }
std::int32_t EndRecordOf(std::int32_t team) {
  return team == 0 ? Match.TeamBStart : Match.PlayerCount;
}

// A side's figure rows: its players' rows and its bench's, whose rows a
// substitution swaps, so that each player's figures follow him.
template <typename Visit>
void ForTeamRows(std::int32_t team, Visit visit) {
  const std::int32_t end = std::min<std::int32_t>(EndRecordOf(team), kPlayerStatsRows);
  for (std::int32_t k = std::max<std::int32_t>(FirstRecordOf(team), 0); k < end; ++k)
    visit(Match.PlayerMatchStats[k]);
  for (int slot = 0; slot < kBenchSlots; ++slot)
    visit(Match.BenchMatchStats[team * kBenchSlots + slot]);
}

// How far a point lies beyond the nearest line of the pitch; 0 or less on it.
std::int32_t OffPitch(const Point3& p) {
  return std::max(
      {-static_cast<std::int32_t>(p.x), p.x - static_cast<std::int32_t>(Pitch.PitchLength),
       -static_cast<std::int32_t>(p.z), p.z - static_cast<std::int32_t>(Pitch.PitchWidth)});
}

bool SamePoint(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A figure over a line by what he does not steer: his slide or his fall, the
// get-up after it, and the first stride he gets up into, whose velocity is
// set along the facing he slid or fell with before he turns to his target
// at the stride's end. Each of those counts for one cycle of its clip. Then
// he must come back a little every tick until he is within the limit.
class CarryWatch {
 public:
  // Whether the figure is being carried out or coming back from it this tick.
  bool Carried(const PlayerRecord& p, std::int32_t off, std::int32_t limit) {
    const bool new_clip = p.clip != clip_;
    const bool new_cycle = !new_clip && p.clip_clock < clock_;
    clip_ = p.clip;
    clock_ = p.clip_clock;
    const bool carries = p.action_class == ACTION_SLIDE || p.action_class == ACTION_FALL;
    if (new_clip) {
      if (carries || (p.action_class == ACTION_GET_UP && state_ == kCarried)) {
        state_ = kCarried;
      } else if (state_ == kCarried) {
        state_ = kFirstStride;
      } else if (state_ == kFirstStride) {
        state_ = kReturning;
      }
    } else if (new_cycle && (state_ == kCarried || state_ == kFirstStride)) {
      state_ = kReturning;
    }
    if (state_ == kReturning && !(off > limit && off < off_)) state_ = kNone;
    off_ = off;
    return state_ != kNone;
  }
  void Reset() { *this = CarryWatch{}; }

 private:
  enum State : std::uint8_t { kNone, kCarried, kFirstStride, kReturning };
  State state_ = kNone;
  std::int16_t clip_ = -1;
  std::int32_t clock_ = 0;
  std::int32_t off_ = 0;
};

std::string Where(const Point3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}

// Watches the match tick by tick for the checks that hold all through it.
// Each check is reported once, at its first failure, with the number of
// times it failed.
class MatchWatch {
 public:
  MatchWatch(const MatchLimits& limits, MatchResult& result) : limits_(limits), result_(result) {
    Count(Match.RestartCode);
    last_restart_ = Match.RestartCode;
    for (int k = 0; k < kMatchRecordCount; ++k) last_position_[k] = Match.MatchPlayers[k].position;
    last_ball_ = Ball.BallState.position;
  }

  void AfterTick(std::int32_t tick) {
    if (Match.RestartCode != last_restart_ && Match.RestartCode != RESTART_NONE)
      Count(Match.RestartCode);
    last_restart_ = Match.RestartCode;
    const bool open = InOpenPlay();
    WatchPlayers(tick, open);
    WatchBall(tick, open);
    NoteGoldenGoal();
  }

  bool golden_goal() const { return golden_goal_; }

  // The failed checks into the result.
  void Report() {
    for (const Finding& f : findings_) {
      if (f.times == 0) continue;
      result_.failures.push_back(
          f.times == 1 ? f.first : f.first + " (" + std::to_string(f.times) + " in all)");
    }
  }

 private:
  enum Check { kUnknownRestart, kStillPlayer, kOffPitch, kStillBall, kCheckCount };
  struct Finding {
    std::string first;
    std::int32_t times = 0;
  };

  void Count(std::int32_t code) {
    ++result_.restarts[code];
    if (!FindRestart(code) && unknown_codes_.insert(code).second)
      Fail(kUnknownRestart,
           "restart code " + std::to_string(code) + " is no restart the game gives");
  }

  void WatchPlayers(std::int32_t tick, bool open) {
    const std::int32_t figures = std::min<std::int32_t>(Match.PlayerCount + 3, kMatchRecordCount);
    const bool may_leave = FiguresMayLeaveThePitch();
    for (std::int32_t k = 0; k < figures; ++k) {
      const PlayerRecord& p = Match.MatchPlayers[k];
      const bool outfield = k < Match.PlayerCount && !IsGoalkeeperRecord(p);
      if (!p.active) {
        still_[k] = 0;
      } else if (!SamePoint(p.position, last_position_[k])) {
        still_[k] = 0;
      } else if (open && outfield && ++still_[k] == limits_.still_player_ticks) {
        Fail(kStillPlayer, "player " + std::to_string(k) + " of team " + std::to_string(p.team) +
                               " stood at " + Where(p.position) + " for " +
                               std::to_string(still_[k]) + " ticks of open play to tick " +
                               std::to_string(tick));
      }
      last_position_[k] = p.position;
      // A figure carried over a line by a tackle's run is back within a
      // few ticks; one that stays out stands there. One carried out by his
      // slide or fall comes back once he is up and has turned. A restart's
      // taker fetches the ball from where it ran out, and the game lets a
      // ball roll 1536 beyond a line before it sends it back: he may go that
      // far and a stride more, for as long as he needs.
      const std::int32_t off = p.active && !may_leave ? OffPitch(p.position) : 0;
      if (!p.active) carry_[k].Reset();
      const bool carried = p.active && carry_[k].Carried(p, off, limits_.off_pitch);
      const bool fetching = Match.RestartCode != RESTART_NONE && Match.RestartTaker == &p;
      off_ticks_[k] = off > limits_.off_pitch && !fetching && !carried ? off_ticks_[k] + 1 : 0;
      const bool out =
          fetching ? off > limits_.fetch_reach : off_ticks_[k] > limits_.off_pitch_grace_ticks;
      if (out && !off_pitch_reported_[k]) {
        off_pitch_reported_[k] = true;
        Fail(kOffPitch, "figure " + std::to_string(k) + " stood " + std::to_string(off) +
                            " off the pitch at " + Where(p.position) + " for " +
                            std::to_string(off_ticks_[k]) + " ticks to tick " +
                            std::to_string(tick) + " (restart " +
                            std::to_string(Match.RestartCode) + ", period " +
                            std::to_string(Match.PeriodCode) + ")");
      }
    }
  }

  void WatchBall(std::int32_t tick, bool open) {
    const Point3& ball = Ball.BallState.position;
    const bool free = Match.KickFlag == 0;
    if (!open || !free || !SamePoint(ball, last_ball_)) {
      still_ball_ = 0;
    } else if (++still_ball_ == limits_.still_ball_ticks) {
      Fail(kStillBall, "the ball lay still and free at " + Where(ball) + " for " +
                           std::to_string(still_ball_) + " ticks of open play to tick " +
                           std::to_string(tick));
    }
    last_ball_ = ball;
  }

  // A goal in extra time while the golden goal is in force ends the match.
  void NoteGoldenGoal() {
    const std::int32_t goals = Match.TeamScore[0] + Match.TeamScore[1];
    if (goals != last_goals_ &&
        (Match.PeriodCode == PERIOD_EXTRA_FIRST || Match.PeriodCode == PERIOD_EXTRA_SECOND) &&
        (CurrentSettings().MatchFlags & MATCH_GOLDEN_GOAL_IN_FORCE))
      golden_goal_ = true;
    last_goals_ = goals;
  }

  void Fail(Check check, std::string what) {
    Finding& f = findings_[check];
    if (f.times++ == 0) f.first = std::move(what);
  }

  const MatchLimits& limits_;
  MatchResult& result_;
  std::int32_t last_restart_ = 0;
  Point3 last_position_[kMatchRecordCount];
  std::int32_t still_[kMatchRecordCount] = {};
  std::int32_t off_ticks_[kMatchRecordCount] = {};
  bool off_pitch_reported_[kMatchRecordCount] = {};
  CarryWatch carry_[kMatchRecordCount];
  Point3 last_ball_;
  std::int32_t still_ball_ = 0;
  std::set<std::int32_t> unknown_codes_;
  Finding findings_[kCheckCount];
  std::int32_t last_goals_ = 0;
  bool golden_goal_ = false;
};

void TakeFigures(MatchResult& result) {
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::int32_t other = 1 - team;
    TeamFigures& f = result.teams[team];
    f.goals = Match.TeamScore[team];
    ForTeamRows(team, [&](const PlayerMatchStatsRow& row) {
      f.shots += row.shots;
      f.on_target += row.shots_on_target;
    });
    f.corners = Match.TeamCorners[team];
    // The counters go to the side that was given the free kick, the penalty
    // or the offside.
    f.fouls = Match.TeamMatchStats[other][TEAM_STAT_FREE_KICK_FOULS] +
              Match.TeamMatchStats[other][TEAM_STAT_PENALTY_FOULS];
    f.offsides = Match.TeamMatchStats[other][TEAM_STAT_OFFSIDES];
    f.yellows = Match.TeamMatchStats[team][TEAM_STAT_YELLOW_CARDS];
    f.reds = Match.TeamMatchStats[team][TEAM_STAT_RED_CARDS];
    for (int slot = 0; slot < kBenchSlots; ++slot)
      f.substitutions += Match.BenchUsed[team][slot] != 0;
    f.possession_ticks = Match.TeamMatchStats[team][TEAM_STAT_POSSESSION_TICKS];
    result.shoot_out[team] = Match.ShootOutScore[team];
  }
}

// The checks of the finished match: the sides' limits, and the score
// against the goal counters, the goal log and the scorers' rows.
void CheckTheEnd(const MatchLimits& limits, MatchResult& result) {
  const auto fail = [&](std::string what) { result.failures.push_back(std::move(what)); };
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::string side = "team " + std::to_string(team);
    const TeamFigures& f = result.teams[team];
    if (f.substitutions > limits.max_substitutions)
      fail(side + " made " + std::to_string(f.substitutions) + " substitutions");
    if (f.reds > limits.max_reds)
      fail(side + " had " + std::to_string(f.reds) + " players sent off");
    if (Match.TeamMatchStats[team][TEAM_STAT_GOALS] != f.goals)
      fail(side + " scored " + std::to_string(f.goals) + " but its goal counter says " +
           std::to_string(Match.TeamMatchStats[team][TEAM_STAT_GOALS]));
    std::int32_t credited = 0;
    ForTeamRows(team, [&](const PlayerMatchStatsRow& row) { credited += row.goals; });
    ForTeamRows(1 - team, [&](const PlayerMatchStatsRow& row) { credited += row.own_goals; });
    if (credited != f.goals)
      fail(side + " scored " + std::to_string(f.goals) + " but its scorers' rows hold " +
           std::to_string(credited));
  }
  const std::int32_t goals = result.teams[0].goals + result.teams[1].goals;
  const std::int32_t logged = std::min<std::int32_t>(goals, kGoalLogEntries);
  for (std::int32_t e = 0; e < kGoalLogEntries; ++e) {
    const GoalLogEntry& entry = Match.GoalLog[e];
    if (e < logged && entry.controller != kNoGoalController) {
      fail("goal log entry " + std::to_string(e) + " names controller " +
           std::to_string(entry.controller) + " in a match no controller played");
    } else if (e >= logged && (entry.minute != 0 || entry.controller != 0)) {
      fail("goal log entry " + std::to_string(e) + " is filled after " + std::to_string(goals) +
           " goals");
    }
  }
  if (result.end == MatchEnd::Unfinished)
    fail("the match did not end within " + std::to_string(limits.max_ticks) + " ticks (period " +
         std::to_string(Match.PeriodCode) + ")");
}

MatchEnd EndOf(bool finished, std::uint32_t periods_seen, bool golden_goal) {
  if (!finished) return MatchEnd::Unfinished;
  if (periods_seen & (1u << PERIOD_SHOOT_OUT)) return MatchEnd::ShootOut;
  if (golden_goal) return MatchEnd::GoldenGoal;
  if (periods_seen & (1u << PERIOD_EXTRA_FIRST)) return MatchEnd::ExtraTime;
  return MatchEnd::FullTime;
}

}  // namespace

MatchLimits LimitsForLength(int minutes) {
  constexpr int kLongestFrontEndMatch = 20;
  MatchLimits limits;
  if (minutes > kLongestFrontEndMatch)
    limits.max_ticks *= (minutes + kLongestFrontEndMatch - 1) / kLongestFrontEndMatch;
  return limits;
}

const char* EndName(MatchEnd end) {
  switch (end) {
    case MatchEnd::FullTime:
      return "full time";
    case MatchEnd::ExtraTime:
      return "extra time";
    case MatchEnd::GoldenGoal:
      return "golden goal";
    case MatchEnd::ShootOut:
      return "shoot-out";
    case MatchEnd::Unfinished:
      return "unfinished";
  }
  return "?";
}

const char* RestartName(std::int32_t code) {
  const RestartRow* row = FindRestart(code);
  return row ? row->name : nullptr;
}

std::int32_t RestartSide(std::int32_t code) {
  const RestartRow* row = FindRestart(code);
  if (!row || !row->for_a_side) return -1;
  return code >= kSecondTeamRestart ? 1 : 0;
}

bool HasGameData(const std::string& game_dir, std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_directory(game_dir, error)) {
    why = "the program folder " + game_dir + " is not there";
    return false;
  }
  InFolder in_folder(game_dir);
  for (const char* file : {"DATABASE\\PCTeams.bin", "GAMEDATA\\TACTICS\\442.TAC"}) {
    const std::string path = fs::ResolvePath(file);
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
      why = "the program folder " + game_dir + " has no " + file +
            ": run velto3-match from the program folder the build lays out (build/game)";
      return false;
    }
  }
  return true;
}

MatchResult PlayRunnerMatch(const std::string& game_dir, const MatchOrder& order,
                            const MatchLimits& limits, const TickHook& after_tick) {
  const auto started = std::chrono::steady_clock::now();
  MatchResult result;
  result.order = order;
  {
    InFolder in_folder(game_dir);
    LoadFreshGame();
    StartMatch(order);
    MatchWatch watch(limits, result);
    std::uint32_t periods_seen = 0;
    const auto note_period = [&] {
      if (Match.PeriodCode >= 0 && Match.PeriodCode < 32) periods_seen |= 1u << Match.PeriodCode;
      if (result.periods.empty() || result.periods.back() != Match.PeriodCode)
        result.periods.push_back(Match.PeriodCode);
    };
    note_period();
    while (!MatchFinished() && result.ticks < limits.max_ticks) {
      RunMatchTick();
      ++result.ticks;
      if (after_tick) after_tick();
      watch.AfterTick(result.ticks);
      note_period();
    }
    result.end = EndOf(MatchFinished(), periods_seen, watch.golden_goal());
    watch.Report();
    TakeFigures(result);
    CheckTheEnd(limits, result);
    MatchLoop = MatchLoopBlock{};
  }
  result.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace match_runner
