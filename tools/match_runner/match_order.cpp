/*
 * Turns the runner's arguments into a RunnerOptions and translates match kinds and teams to and
 * from their text. ParseRunnerOptions goes through the arguments once, settling each value as it
 * meets it through ParseInt, ParseNumber, FindTeam or the kind table. Rules that involve several
 * options wait until the loop is over, so the order of the options does not matter there. The kind
 * table serves the flags, the printed names and the accepted --kind values alike, which keeps the
 * three in step.
 */
#include "tools/match_runner/match_order.h"

#include <cctype>
#include <charconv>
#include <cstddef>

#include "database/team_names.h"
#include "records/match_settings.h"
#include "records/team_ids.h"

namespace match_runner {
namespace {

// The name is both what --kind accepts and what KindName prints, so changing it changes the
// command line and the reports together.
struct KindRow {
  MatchKind kind;
  const char* name;
  std::uint16_t flags;
};

// The flags the front end gives each kind: a league fixture is a full match
// alone; a cup tie adds extra time and penalties when level; the friendly adds
// the golden goal in extra time and the end-of-match menu.
constexpr KindRow kKinds[] = {
    {MatchKind::League, "league", MATCH_FULL},
    {MatchKind::Knockout, "knockout", MATCH_FULL | MATCH_EXTRA_TIME | MATCH_SHOOT_OUT_WHEN_LEVEL},
    {MatchKind::GoldenGoal, "golden-goal",
     0x1000 | MATCH_FULL | MATCH_EXTRA_TIME | MATCH_GOLDEN_GOAL | MATCH_SHOOT_OUT_WHEN_LEVEL},
    {MatchKind::ShootOut, "shoot-out", MATCH_SHOOT_OUT_ONLY},
};
// Index 2 is the golden-goal row: a row put in before it makes this assertion look at the wrong
// kind.
static_assert(kKinds[2].flags == 0x1285);

// Compares byte by byte under tolower, so texts of different byte length never match. The casts
// are needed because tolower is undefined for a negative char other than EOF.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// A whole decimal number, digits only.
bool ParseNumber(std::string_view text, std::uint64_t low, std::uint64_t high, std::uint64_t& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  std::uint64_t value = 0;
  // Digits alone do not guarantee a fit: 18446744073709551616 is one past the 64-bit range and
  // comes back as an error here, before the limits are compared.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Both limits must be zero or more: a negative one would become a huge unsigned number in the
// cast. A refused text leaves `out` as it was.
bool ParseInt(std::string_view text, int low, int high, int& out) {
  std::uint64_t value = 0;
  if (!ParseNumber(text, static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high), value))
    return false;
  out = static_cast<int>(value);
  return true;
}

std::string Range(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

}  // namespace

// A kind that has no row is given the flags of a plain full match.
std::uint16_t MatchFlagsOf(MatchKind kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.flags;
  return MATCH_FULL;
}

const char* KindName(MatchKind kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.name;
  return "?";
}

// A number within the id range is settled as an id: if its row is empty the answer is -1 and the
// names are not tried. A number beyond the range goes on to the name search like other text.
int FindTeam(std::string_view text) {
  std::uint64_t id = 0;
  if (ParseNumber(text, 0, kDatabaseTeamIds - 1, id))
    return IsOccupiedTeamRow(static_cast<int>(id)) ? static_cast<int>(id) : -1;
  if (text.empty()) return -1;
  // `record` is a position in the team file, not a team id; DatabaseTeamList turns it into the id.
  // When two records share a name, the earlier one wins.
  for (int record = 0; record < kTeamFileRecordCount; ++record) {
    const TeamNameText& names = kDatabaseTeamNames[record];
    if ((names.long_name && SameText(text, names.long_name)) ||
        (names.short_name && SameText(text, names.short_name)))
      return DatabaseTeamList[static_cast<std::size_t>(record)];
  }
  return -1;
}

// Goes the opposite way to FindTeam, from id to record through TeamSlotMap. The occupied test must
// come first, since the id is then used as an index.
const char* TeamName(int team) {
  if (!IsOccupiedTeamRow(team)) return "?";
  const char* name = kDatabaseTeamNames[TeamSlotMap[static_cast<std::size_t>(team)]].long_name;
  return name ? name : "?";
}

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error) {
  // Starts from the struct's defaults, not from what `out` holds, so nothing carries over from an
  // earlier parse.
  RunnerOptions options;
  bool drawn_given = false;  // an option the batch draws for itself
  const char* drawn_name = "";
  bool home_given = false;
  bool away_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool has_value = false;
    // Help does not end the parse: a bad option after it is still refused. Only the bare word
    // counts; "--help=1" ends up as an unknown option.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name.rfind("--", 0) != 0) {
      error = "unexpected argument '" + name + "'";
      return false;
    }
    // The first equals sign splits, so a value may contain more of them. "--minutes=" has an empty
    // value, which is not the same as having none, and it is refused later as a bad value.
    if (const std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      has_value = true;
    }
    // The name is checked before a value is sought, so a misspelt last option is called unknown
    // and not short of a value.
    const bool known = name == "--home" || name == "--away" || name == "--minutes" ||
                       name == "--kind" || name == "--weather" || name == "--wind" ||
                       name == "--referee" || name == "--batch" || name == "--seed";
    if (!known) {
      error = "unknown option '" + name + "'";
      return false;
    }
    if (!has_value) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      // The next argument is taken as it stands, even if it begins with "--": "--home --away"
      // looks for a team called "--away".
      value = args[++i];
    }
    const auto bad = [&](const std::string& wanted) {
      error = "bad value '" + value + "' for " + name + ": " + wanted;
      return false;
    };
    MatchOrder& order = options.order;
    if (name == "--home" || name == "--away") {
      const int team = FindTeam(value);
      if (team < 0) return bad("not a team of the database (an id or a name)");
      (name == "--home" ? order.home : order.away) = team;
      (name == "--home" ? home_given : away_given) = true;
      drawn_given = true;
      // Literals are used because `name` ends with this turn of the loop, while drawn_name is read
      // after it. The last such option given is the one the message names.
      drawn_name = name == "--home" ? "--home" : "--away";
    } else if (name == "--minutes") {
      if (!ParseInt(value, kMinMinutes, kMaxMinutes, order.minutes))
        return bad("a whole number of minutes " + Range(kMinMinutes, kMaxMinutes));
    } else if (name == "--kind") {
      bool found = false;
      for (const KindRow& row : kKinds) {
        // Letter case counts here, unlike in team names: "League" is refused.
        if (value == row.name) {
          order.kind = row.kind;
          found = true;
        }
      }
      if (!found) return bad("league, knockout, golden-goal or shoot-out");
      drawn_given = true;
      drawn_name = "--kind";
    } else if (name == "--weather") {
      if (!ParseInt(value, 0, kMaxWeather, order.weather))
        return bad("a weather code " + Range(0, kMaxWeather));
      drawn_given = true;
      drawn_name = "--weather";
    } else if (name == "--wind") {
      // Wind, like the minutes, is not marked as drawn, so it may be given with --batch.
      if (!ParseInt(value, 0, kMaxWind, order.wind))
        return bad("a wind strength " + Range(0, kMaxWind));
    } else if (name == "--referee") {
      if (!ParseInt(value, 0, kMaxReferee, order.referee))
        return bad("a referee " + Range(0, kMaxReferee));
      // Tells a referee 0 that was asked for from the default 0.
      options.referee_given = true;
      drawn_given = true;
      drawn_name = "--referee";
    } else if (name == "--batch") {
      if (!ParseInt(value, 1, kMaxBatch, options.batch))
        return bad("a number of matches " + Range(1, kMaxBatch));
    } else if (name == "--seed") {
      if (!ParseNumber(value, 0, UINT64_MAX, options.seed))
        return bad("a whole number 0..18446744073709551615");
    }
  }
  if (options.batch > 0 && drawn_given) {
    error = std::string("option ") + drawn_name +
            " cannot be given with --batch: the batch draws its teams, kinds, weather and referees";
    return false;
  }
  // One team named: the other is the first of the database's teams that is
  // not that one.
  MatchOrder& order = options.order;
  // Only a clash with an untouched default is mended. "--home 1" meets the default away team 1, so
  // away becomes team 0; "--home 7" keeps away team 1. The same team named for both sides falls
  // through to the error below.
  if (order.home == order.away && home_given != away_given) {
    const int other = order.home == DatabaseTeamList[0] ? DatabaseTeamList[1] : DatabaseTeamList[0];
    (home_given ? order.away : order.home) = other;
  }
  if (order.home == order.away) {
    error = "a team cannot play itself";
    return false;
  }
  out = options;
  return true;
}

// The limits and defaults are plain text here, so a change to the constants in the header has to
// be repeated by hand.
const char* RunnerUsage() {
  return "usage: velto3-match [options]\n"
         "Plays whole matches between two computer teams of the database, without drawing,\n"
         "and checks each one. Run it from the program folder.\n"
         "  --home TEAM, --away TEAM  a team id or name (default: the first two teams)\n"
         "  --kind KIND               league (default), knockout, golden-goal or shoot-out\n"
         "  --minutes N               the match length, 1..90 (default 3)\n"
         "  --weather N               the weather code 0..9 (default 0)\n"
         "  --wind N                  the wind strength 0..3 (default 0)\n"
         "  --referee N               the referee 0..12 (default: drawn from the seed)\n"
         "  --batch N                 N drawn matches: teams, kinds, weather and referees\n"
         "  --seed S                  the seed of the runner's draws (default 1)\n"
         "Exit status: 0 every check held, 1 a check failed, 2 bad options.\n";
}

}  // namespace match_runner
