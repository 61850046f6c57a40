/*
 * Range-checks indexes before touching the fixed tables of the global Match: a player or goal
 * index outside its table has no effect, and a controller outside its range is booked under
 * nobody's slot.
 */
#include "match/match_state.h"

#include "records/match_settings.h"

PlayerMatchStatsRow* StatsRowOf(const PlayerRecord& player) {
  if (player.index < 0 || player.index >= kPlayerStatsRows) return nullptr;
  return &Match.PlayerMatchStats[player.index];
}

void LogGoal(int index, std::uint8_t minute, int controller) {
  if (index < 0 || index >= kGoalLogEntries) return;
  GoalLogEntry& entry = Match.GoalLog[index];
  entry.minute = minute;
  entry.controller = (controller >= 0 && controller < kNoGoalController)
                         ? static_cast<std::uint8_t>(controller)
                         : kNoGoalController;
}

void CountControllerGoal(int controller, bool own_goal) {
  // Slot 8 itself passes this check; -1 or 9 becomes 8.
  if (controller < 0 || controller >= kGoalControllerSlots) controller = kNoGoalController;
  ControllerGoalCounts& counts = Match.ControllerGoals[controller];
  if (own_goal) {
    ++counts.into_own_net;
  } else {
    ++counts.for_own_team;
  }
}

bool IsPracticeMatch() { return (CurrentSettings().MatchFlags & MATCH_PRACTICE) != 0; }

