/*
 * Turns match results into report text: a page for one match, a line for a match within a batch,
 * and a summary of the whole batch. Nothing is printed here; the formatting functions only read
 * the results and return strings ending in a newline. For a batch, Total first adds up both teams
 * of every match, and the means and percentages are worked out from those sums. The summary ends
 * with the closing line, which totals the same results again and can also be asked for alone.
 */
#include "tools/match_runner/match_report.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <system_error>

#include "match/match_codes.h"

namespace match_runner {
namespace {

// A fixed-point decimal with a point whatever the locale says.
std::string Decimal(double value, int places) {
  // to_chars writes no terminating zero, so the string is built up to `end`. A number too long for
  // the buffer becomes "?".
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
  if (error != std::errc{}) return "?";
  return std::string(text, end);
}

// An empty whole gives 0, so a batch without matches shows 0.00 and not a division by zero.
double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

std::int32_t Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  // Doubling both sides lets whole-number division round halves up: 1 of 3 is 203 / 6 = 33, and 2
  // of 3 is 403 / 6 = 67. Two shares rounded apart can add up to 101: 1 of 8 gives 13 and 7 of 8
  // gives 88. The rounding relies on `part` not being negative.
  return static_cast<std::int32_t>((200 * part + whole) / (2 * whole));  // to the nearest
}

std::string Score(const MatchResult& r) {
  std::string text = std::to_string(r.teams[0].goals) + "-" + std::to_string(r.teams[1].goals);
  // The end alone brings out the penalties even when they stand at 0-0, and a penalty goal alone
  // does so whatever the end is. The goals before them stay separate, as in "1-1 (penalties 4-3)".
  if (r.end == MatchEnd::ShootOut || r.shoot_out[0] != 0 || r.shoot_out[1] != 0)
    text += " (penalties " + std::to_string(r.shoot_out[0]) + "-" + std::to_string(r.shoot_out[1]) +
            ")";
  return text;
}

// Text wider than its column is returned whole, which pushes the rest of the line along instead of
// losing characters. `right` puts the text at the right edge, and the width counts bytes.
std::string Pad(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// The restarts by kind, for team 0 / team 1 where the kind has a side.
std::string RestartCounts(const std::map<std::int32_t, std::int64_t>& counts) {
  // Gathers the codes that share one name, such as the same restart for either team.
  struct Kind {
    std::int64_t side[2] = {};
    std::int64_t total = 0;
    bool has_sides = false;
    std::int32_t first_code = 0;
  };
  std::map<std::string, Kind> kinds;
  std::vector<std::string> order;
  std::string unknown;
  for (const auto& [code, n] : counts) {
    const char* name = RestartName(code);
    if (!name) {
      // A code without a name is still counted in the report, by its number and after the named
      // kinds.
      unknown += ", code " + std::to_string(code) + " " + std::to_string(n);
      continue;
    }
    auto [it, added] = kinds.try_emplace(name);
    Kind& kind = it->second;
    // `counts` runs in rising order of code, so the first code met under a name is also its
    // lowest.
    if (added) kind.first_code = code;
    const std::int32_t side = RestartSide(code);
    // A negative side means the code belongs to neither team; it then adds to the total alone.
    if (side >= 0) {
      kind.has_sides = true;
      kind.side[side] += n;
    }
    kind.total += n;
  }
  // In the order of the codes' team-0 values.
  std::vector<std::pair<std::int32_t, std::string>> sorted;
  // `kinds` is in alphabetical order, so the codes are needed to sort by. A kind seen for team 1
  // alone has a first code in the second team's range: kSecondTeamRestart + 3 is brought back to
  // 3, the place it would have if team 0 had taken one too. A code without a side is left as it
  // is.
  for (const auto& [name, kind] : kinds)
    sorted.emplace_back(kind.first_code >= kSecondTeamRestart && kind.has_sides
                            ? kind.first_code - kSecondTeamRestart
                            : kind.first_code,
                        name);
  std::sort(sorted.begin(), sorted.end());
  std::string text;
  for (const auto& [code, name] : sorted) {
    const Kind& kind = kinds[name];
    if (!text.empty()) text += ", ";
    text += name + " ";
    // Three by team 0 and two by team 1 read "3/2"; a kind without sides shows one number.
    text += kind.has_sides ? std::to_string(kind.side[0]) + "/" + std::to_string(kind.side[1])
                           : std::to_string(kind.total);
  }
  return text + unknown;
}

// A match keeps 32-bit counts and a batch adds them up in 64 bits; widening lets both go through
// RestartCounts.
std::map<std::int32_t, std::int64_t> Widen(const std::map<std::int32_t, std::int32_t>& counts) {
  return {counts.begin(), counts.end()};
}

}  // namespace

std::string FormatMatch(const MatchResult& r) {
  const MatchOrder& o = r.order;
  std::string text;
  text += "match: " + std::string(TeamName(o.home)) + " v " + TeamName(o.away) + "\n";
  text += "kind: " + std::string(KindName(o.kind)) + ", " + std::to_string(o.minutes) +
          " minutes, weather " + std::to_string(o.weather) + ", wind " + std::to_string(o.wind) +
          ", referee " + std::to_string(o.referee) + "\n";
  text +=
      "result: " + Score(r) + ", " + EndName(r.end) + ", " + std::to_string(r.ticks) + " ticks\n";
  // Appends to `text` directly, so the order of the calls below is the order of the lines on the
  // page.
  const auto row = [&](const std::string& label, const std::string& home, const std::string& away) {
    text += Pad(label, 20, false) + Pad(home, 9, true) + Pad(away, 9, true) + "\n";
  };
  const TeamFigures& h = r.teams[0];
  const TeamFigures& a = r.teams[1];
  row("", "home", "away");
  row("goals", std::to_string(h.goals), std::to_string(a.goals));
  const auto shots = [](const TeamFigures& f) {
    return std::to_string(f.shots) + " (" + std::to_string(f.on_target) + ")";
  };
  row("shots (on target)", shots(h), shots(a));
  row("corners", std::to_string(h.corners), std::to_string(a.corners));
  row("fouls", std::to_string(h.fouls), std::to_string(a.fouls));
  const auto cards = [](const TeamFigures& f) {
    return std::to_string(f.yellows) + "/" + std::to_string(f.reds);
  };
  row("cards (yellow/red)", cards(h), cards(a));
  row("offsides", std::to_string(h.offsides), std::to_string(a.offsides));
  row("substitutions", std::to_string(h.substitutions), std::to_string(a.substitutions));
  // The whole is the two sides' ticks together, not the length of the match, so time when neither
  // had the ball is left out. The cast comes before the addition to make the sum 64-bit. If both
  // are 0, each side shows 0%.
  const std::int64_t possession =
      static_cast<std::int64_t>(h.possession_ticks) + a.possession_ticks;
  row("possession", std::to_string(Percent(h.possession_ticks, possession)) + "%",
      std::to_string(Percent(a.possession_ticks, possession)) + "%");
  text += "restarts: " + RestartCounts(Widen(r.restarts)) + "\n";
  if (r.Passed()) {
    text += "checks: all held\n";
  } else {
    for (const std::string& failure : r.failures) text += "check failed: " + failure + "\n";
  }
  return text;
}

std::string FormatBatchLine(int number, const MatchResult& r) {
  const TeamFigures& h = r.teams[0];
  const TeamFigures& a = r.teams[1];
  const auto pair = [](std::int32_t x, std::int32_t y) {
    return std::to_string(x) + "-" + std::to_string(y);
  };
  // The kind's column is 11 wide, the length of "golden-goal". Match numbers stay aligned up to
  // 9999.
  std::string text =
      Pad(std::to_string(number), 4, true) + "  " + Pad(KindName(r.order.kind), 11, false) + " " +
      TeamName(r.order.home) + " " + Score(r) + " " + TeamName(r.order.away) + ", " +
      EndName(r.end) + ", " + std::to_string(r.ticks) + " ticks, shots " + pair(h.shots, a.shots) +
      ", corners " + pair(h.corners, a.corners) + ", fouls " + pair(h.fouls, a.fouls) + ", cards " +
      pair(h.yellows + h.reds, a.yellows + a.reds) + ", weather " + std::to_string(r.order.weather);
  // Gives only the number of failures; their texts are listed in the batch summary.
  if (!r.Passed()) text += ", " + std::to_string(r.failures.size()) + " checks FAILED";
  return text + "\n";
}

namespace {

// Sums over the batch in 64 bits, with both teams in the same figure, so a mean made from them is
// for a match and not for a team.
struct BatchTotals {
  std::int64_t matches = 0, goals = 0, draws = 0, shots = 0, on_target = 0, corners = 0, fouls = 0,
               yellows = 0, reds = 0, offsides = 0, substitutions = 0, ticks = 0;
  double milliseconds = 0.0;
};

BatchTotals Total(const std::vector<MatchResult>& results) {
  BatchTotals t;
  for (const MatchResult& r : results) {
    ++t.matches;
    if (r.Level()) ++t.draws;
    t.ticks += r.ticks;
    t.milliseconds += r.milliseconds;
    // A 2-1 result adds 3 to the goals.
    for (const TeamFigures& f : r.teams) {
      t.goals += f.goals;
      t.shots += f.shots;
      t.on_target += f.on_target;
      t.corners += f.corners;
      t.fouls += f.fouls;
      t.yellows += f.yellows;
      t.reds += f.reds;
      t.offsides += f.offsides;
      t.substitutions += f.substitutions;
    }
  }
  return t;
}

// A match's figures that the extremes compare.
struct MatchCounts {
  // CountsOf fills these by position, so their order has to match the order of its return list.
  std::int64_t goals, margin, shots, fouls, cards, ticks;
};

MatchCounts CountsOf(const MatchResult& r) {
  const TeamFigures& h = r.teams[0];
  const TeamFigures& a = r.teams[1];
  // A 1-4 result gives 5 goals and a margin of 3. Yellow and red cards of both teams are added
  // together.
  return {h.goals + a.goals,
          h.goals > a.goals ? h.goals - a.goals : a.goals - h.goals,
          h.shots + a.shots,
          h.fouls + a.fouls,
          h.yellows + h.reds + a.yellows + a.reds,
          r.ticks};
}

// The pointer to member picks the figure to compare, so one loop serves every row; `largest` tells
// whether the highest or the lowest value wins.
struct Extreme {
  const char* what;
  std::int64_t MatchCounts::*count;
  bool largest;
};
constexpr Extreme kExtremes[] = {
    {"most goals", &MatchCounts::goals, true}, {"widest margin", &MatchCounts::margin, true},
    {"most shots", &MatchCounts::shots, true}, {"most fouls", &MatchCounts::fouls, true},
    {"most cards", &MatchCounts::cards, true}, {"fewest ticks", &MatchCounts::ticks, false},
    {"most ticks", &MatchCounts::ticks, true},
};

}  // namespace

std::string FormatBatchClosingLine(const std::vector<MatchResult>& results) {
  const BatchTotals t = Total(results);
  const double n = static_cast<double>(t.matches);
  const auto mean = [&](std::int64_t total, int places) {
    return Decimal(Ratio(static_cast<double>(total), n), places);
  };
  // With no goal at all every shot counts against one.
  const double shots_per_goal =
      static_cast<double>(t.shots) / static_cast<double>(std::max<std::int64_t>(t.goals, 1));
  // Draws are a share of the matches and shots on target a share of the shots; the other figures
  // are means a match, apart from shots/goal. With 23 shots and no goal that one reads 23.0.
  return "batch " + std::to_string(t.matches) + " matches: goals/match " + mean(t.goals, 2) +
         ", draws " + std::to_string(Percent(t.draws, t.matches)) + "%, shots/goal " +
         Decimal(shots_per_goal, 1) + ", on target " +
         std::to_string(Percent(t.on_target, t.shots)) + "%, corners " + mean(t.corners, 1) +
         ", fouls " + mean(t.fouls, 1) + ", yellows " + mean(t.yellows, 1) + ", reds " +
         mean(t.reds, 1) + ", offsides " + mean(t.offsides, 1) + ", ms/match " +
         Decimal(Ratio(t.milliseconds, n), 1) + "\n";
}

std::string FormatBatchSummary(const std::vector<MatchResult>& results) {
  const BatchTotals t = Total(results);
  const double n = static_cast<double>(t.matches);
  const auto mean = [&](std::int64_t total, int places) {
    return Decimal(Ratio(static_cast<double>(total), n), places);
  };
  std::string text;
  text += "means a match: goals " + mean(t.goals, 2) + ", shots " + mean(t.shots, 1) +
          ", on target " + mean(t.on_target, 1) + ", corners " + mean(t.corners, 1) + ", fouls " +
          mean(t.fouls, 1) + ", yellows " + mean(t.yellows, 1) + ", reds " + mean(t.reds, 1) +
          ", offsides " + mean(t.offsides, 1) + ", substitutions " + mean(t.substitutions, 1) +
          ", ticks " + mean(t.ticks, 0) + "\n";

  // Who had the ball: team 0's share over the batch, and the least any
  // side had in one match.
  std::int64_t home_ticks = 0, all_ticks = 0, least = 100;
  // `least` starts at 100, which the smaller of two shares cannot reach, so the first match with
  // any possession replaces it.
  for (const MatchResult& r : results) {
    const std::int64_t h = r.teams[0].possession_ticks;
    const std::int64_t both = h + r.teams[1].possession_ticks;
    home_ticks += h;
    all_ticks += both;
    // With 300 ticks against 700 the smaller share is 30%. A match in which nobody had the ball is
    // passed over, as its 0% would otherwise become the least.
    if (both > 0) least = std::min<std::int64_t>(least, Percent(std::min(h, both - h), both));
  }
  // Some match had possession, so `least` is by now a real share and not its starting value.
  if (all_ticks > 0) {
    text += "possession: team 0 " + std::to_string(Percent(home_ticks, all_ticks)) +
            "%, least of a side in a match " + std::to_string(least) + "%\n";
  }

  // The extremes, each with the first match that reached it.
  if (!results.empty()) {
    std::vector<MatchCounts> counts;
    for (const MatchResult& r : results) counts.push_back(CountsOf(r));
    text += "extremes:";
    bool first = true;
    for (const Extreme& e : kExtremes) {
      std::size_t best = 0;
      for (std::size_t k = 1; k < counts.size(); ++k) {
        const std::int64_t v = counts[k].*e.count;
        const std::int64_t b = counts[best].*e.count;
        // The strict comparison keeps the earlier match on a tie: goals of 3, 5 and 5 leave `best`
        // at 1, printed as match 2.
        if (e.largest ? v > b : v < b) best = k;
      }
      text += std::string(first ? " " : ", ") + e.what + " " +
              std::to_string(counts[best].*e.count) + " (match " + std::to_string(best + 1) + ")";
      first = false;
    }
    text += "\n";
  }

  std::map<MatchEnd, std::int64_t> ends;
  for (const MatchResult& r : results) ++ends[r.end];
  text += "ends:";
  bool first = true;
  // The ends are listed by hand, which fixes their order and shows those that did not occur as 0,
  // since the map creates a zero when asked. A new MatchEnd has to be added here to be printed.
  for (MatchEnd end : {MatchEnd::FullTime, MatchEnd::ExtraTime, MatchEnd::GoldenGoal,
                       MatchEnd::ShootOut, MatchEnd::Unfinished}) {
    text += std::string(first ? " " : ", ") + EndName(end) + " " + std::to_string(ends[end]);
    first = false;
  }
  text += "\n";

  std::map<std::int32_t, std::int64_t> restarts;
  // Adds up by code first, so that the two teams' codes are still apart when RestartCounts splits
  // them into sides.
  for (const MatchResult& r : results)
    for (const auto& [code, count] : r.restarts) restarts[code] += count;
  text += "restarts: " + RestartCounts(restarts) + "\n";

  std::int64_t failed = 0;
  for (std::size_t k = 0; k < results.size(); ++k) {
    if (results[k].Passed()) continue;
    // Counts matches, not failures: a match that broke three checks adds one here and three lines
    // to the text.
    ++failed;
    for (const std::string& failure : results[k].failures)
      text += "match " + std::to_string(k + 1) + ": check failed: " + failure + "\n";
  }
  text += failed == 0 ? "checks: every match held them all\n"
                      : "checks: " + std::to_string(failed) + " of " + std::to_string(t.matches) +
                            " matches failed\n";
  return text + FormatBatchClosingLine(results);
}

}  // namespace match_runner
