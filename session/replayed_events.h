// The changes of the teams during a match (two players swapped, a
// substitute brought on), logged so that a highlight kept before one shows
// the players who were on the pitch then. Each change is its own inverse:
// applied again with the same arguments it exchanges the two figures back,
// so undoing and redoing both apply it once more.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr std::int32_t kReplayedSwap = 0;          // two players of a team swapped
inline constexpr std::int32_t kReplayedSubstitution = 1;  // a substitute came on

struct ReplayedEvent {
  std::int32_t Kind = 0;
  std::int32_t MatchTime = 0;  // the match clock when it happened
  // A swap: the two figures. A substitution: the leaving record's index
  // (team x TeamBStart + slot) and the bench slot.
  std::int32_t Arg1 = 0, Arg2 = 0;
};

struct ReplayedEventsBlock {
  std::vector<ReplayedEvent> Events;  // oldest first
  // The oldest event undone, -1 for none.
  std::int32_t Cursor = -1;
  // Set while the log applies its events: they log nothing new.
  std::int32_t Replaying = 0;
};
inline ReplayedEventsBlock ReplayedEvents;

// An empty log (the match-text set-up), and the log given back (its release).
void InitialiseReplayedEvents();
void FreeReplayedEvents();
// Appends an event (kind 1: a substitution, with the leaving record's index
// and the bench slot) unless the log is being applied.
void AddReplayedEvent(std::int32_t kind, std::int32_t arg1, std::int32_t arg2);
// Undoes, newest first, every event at match time `time` or later.
void UndoReplayedEventsTo(std::int32_t time);
// Redoes every event from the oldest undone on.
void RedoReplayedEvents();
void ResetReplayedEventCursor();
