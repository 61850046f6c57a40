/*
 * Tests for the "-KVNX" switch and builds the result line from the global team names and match
 * scores, which must still hold the finished match.
 */
#include "frontend/start_match.h"

#include <cstdint>

#include "database/team_names.h"
#include "frontend/command_line.h"
#include "match/match_state.h"

namespace {

constexpr int kHomeTeam = 0;
constexpr int kAwayTeam = 1;

// A null name becomes an empty one, because building a std::string from null is undefined.
const char* TeamName(int team) {
  const char* name = TeamNames.TeamLongNames[team];
  return name ? name : "";
}

}  // namespace

bool IsKvnxStart() { return FirstWordHasSwitch(kKvnxSwitch); }

std::string MatchResultLine() {
  std::string line = std::string(TeamName(kHomeTeam)) + " " + std::to_string(Match.TeamScore[0]) +
                     "-" + std::to_string(Match.TeamScore[1]) + " " + TeamName(kAwayTeam);
  const std::int16_t* shoot_out = Match.ShootOutScore;
  // A score of 0-0 counts as no shoot-out.
  if (shoot_out[0] || shoot_out[1]) {
    line += " (" + std::to_string(shoot_out[0]) + "-" + std::to_string(shoot_out[1]) +
            " on penalties)";
  }
  return line;
}
