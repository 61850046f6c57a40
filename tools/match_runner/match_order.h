// What the whole-match runner is asked to play: one match between two
// database teams, or a batch of drawn ones, and the command line that says
// so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace match_runner {

// The kinds of match the front end plays, by the flags it gives them.
enum class MatchKind : std::uint8_t {
  League,      // a league fixture: a draw stands
  Knockout,    // a cup tie: extra time, then penalties
  GoldenGoal,  // a friendly with golden-goal extra time, then penalties
  ShootOut,    // penalties alone
};

std::uint16_t MatchFlagsOf(MatchKind kind);
const char* KindName(MatchKind kind);

// The match options the front end starts with (fouls, injuries, bookings,
// substitutions and offside all on); the runner plays by them.
struct MatchOptions {
  std::uint8_t fouls = 1;
  std::uint8_t injuries = 1;
  std::uint8_t bookings = 1;
  std::uint8_t substitutions = 1;
  std::uint8_t offside = 1;
};

struct MatchOrder {
  int home = 0;  // team ids: by default the first two teams of the database
  int away = 1;
  MatchKind kind = MatchKind::League;
  int minutes = 3;
  int weather = 0;  // the weather code 0..9
  int wind = 0;     // 0 none, 1..3 ever stronger
  int referee = 0;  // 0..12
  MatchOptions options;
};

inline constexpr int kMinMinutes = 1;
// A longer match would have a clock that never moves (90 minutes of match
// time over the length, truncated).
inline constexpr int kMaxMinutes = 90;
inline constexpr int kMaxWeather = 9;
inline constexpr int kMaxWind = 3;
inline constexpr int kMaxReferee = 12;
inline constexpr int kMaxBatch = 100000;

// The team whose id is `text` (an occupied row of the database), or whose
// long or short name it is, letter case aside; -1 when there is none.
int FindTeam(std::string_view text);
const char* TeamName(int team);

struct RunnerOptions {
  MatchOrder order;
  bool referee_given = false;
  int batch = 0;  // 0: one match
  std::uint64_t seed = 1;
  bool help = false;
};

// The command line (without the program's name) into `out`; false with a
// message naming the option at fault.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error);

const char* RunnerUsage();

}  // namespace match_runner
