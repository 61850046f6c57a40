// One whole computer-against-computer match, set up the way the session sets
// one up and ticked by the session's tick from the walk-out to the end, with
// the checks every match must hold; and what it gave.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/match_runner/match_order.h"

namespace match_runner {

// What every match must hold.
struct MatchLimits {
  std::int32_t max_ticks = 200000;          // it ends within this many ticks (ForLength)
  std::int32_t still_player_ticks = 1500;   // an outfield player stands still no longer
  std::int32_t off_pitch = 1024;            // no figure stands farther off the pitch,
  std::int32_t off_pitch_grace_ticks = 10;  // beyond the ticks a tackle's run carries him out
  std::int32_t fetch_reach = 2560;          // a restart's taker fetching the ball: 1536 + 1024
  std::int32_t still_ball_ticks = 500;      // a free ball lies still no longer
  std::int32_t max_substitutions = 3;       // a side
  std::int32_t max_reds = 5;                // a side
};

// The limits of a match of `minutes`: 200,000 ticks is thirty times what a
// three-minute match takes and leaves room for extra time and penalties up
// to the front end's longest match of 20 minutes; a longer match has as many
// times that as it has started twenties.
MatchLimits LimitsForLength(int minutes);

enum class MatchEnd : std::uint8_t { FullTime, ExtraTime, GoldenGoal, ShootOut, Unfinished };
const char* EndName(MatchEnd end);

struct TeamFigures {
  std::int32_t goals = 0;
  std::int32_t shots = 0;
  std::int32_t on_target = 0;
  std::int32_t corners = 0;  // won
  std::int32_t fouls = 0;    // committed
  std::int32_t yellows = 0;
  std::int32_t reds = 0;
  std::int32_t offsides = 0;  // caught
  std::int32_t substitutions = 0;
  std::int32_t possession_ticks = 0;
};

struct MatchResult {
  MatchOrder order;
  MatchEnd end = MatchEnd::Unfinished;
  std::int32_t ticks = 0;
  std::vector<std::int16_t> periods;  // the period codes the match went through, in order
  std::int32_t shoot_out[2] = {};
  TeamFigures teams[2];
  // Every restart code the match gave, with the times it was given.
  std::map<std::int32_t, std::int32_t> restarts;
  // Each failed check, a line each; empty when the match held them all.
  std::vector<std::string> failures;
  double milliseconds = 0.0;  // wall-clock time of the set-up and the play

  bool Passed() const { return failures.empty(); }
  std::int32_t RestartsOf(std::int32_t code) const {
    const auto it = restarts.find(code);
    return it == restarts.end() ? 0 : it->second;
  }
  // Level at the end of play (penalties aside).
  bool Level() const { return teams[0].goals == teams[1].goals; }
};

// The name of a restart code ("corner", "throw released"), or null for a
// code the game does not give.
const char* RestartName(std::int32_t code);
// The side a restart code is for: 0, 1, or -1 for a code of neither side.
std::int32_t RestartSide(std::int32_t code);

// Called after every tick, before the checks look at it; tests steer the
// match with it, or spoil it to see that the checks notice.
using TickHook = std::function<void()>;

// Plays the match of `order` with the program folder `game_dir` (the set-up
// reads the database, the tactics and the motion capture there; the current
// folder is that folder while the match plays, and is restored after).
MatchResult PlayRunnerMatch(const std::string& game_dir, const MatchOrder& order,
                            const MatchLimits& limits = {}, const TickHook& after_tick = {});

// Whether `game_dir` holds the game's data; false with the reason.
bool HasGameData(const std::string& game_dir, std::string& why);

}  // namespace match_runner
