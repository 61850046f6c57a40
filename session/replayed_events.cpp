/*
 * Steps the logged team changes back and forward around one shared Cursor: an undo lowers it to
 * the oldest event taken back, and a redo applies from there to the end and clears it.
 */
#include "session/replayed_events.h"

#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "match/substitutions.h"
#include "session/player_swap.h"

namespace {

// A substitution applied again only exchanges the two figures: the
// engine's refusals (a bench slot used, a fourth substitute) would block
// its undoing, and the players on the pitch stay as they are.
void ApplyEvent(const ReplayedEvent& e) {
  if (e.Kind == kReplayedSwap) {
    SwapTeamPlayers(e.Arg1, e.Arg2);
    return;
  }
  const std::int32_t team = e.Arg1 < Match.TeamBStart ? 0 : 1;
  MatchPresentation.SwapSubstituteFigure(e.Arg1, BenchSquadEntry(team, e.Arg2));
}

}  // namespace

void InitialiseReplayedEvents() {
  FreeReplayedEvents();
  ReplayedEvents.Cursor = -1;
  ReplayedEvents.Replaying = 0;
}

void FreeReplayedEvents() {
  ReplayedEvents.Events.clear();
  ReplayedEvents.Events.shrink_to_fit();
  ReplayedEvents.Cursor = -1;
}

void AddReplayedEvent(std::int32_t kind, std::int32_t arg1, std::int32_t arg2) {
  if (ReplayedEvents.Replaying) return;
  ReplayedEvents.Events.push_back({kind, Match.MatchClock, arg1, arg2});
}

void UndoReplayedEventsTo(std::int32_t time) {
  ReplayedEvents.Replaying = 1;
  // A further undo carries on below the Cursor, since applying an event twice would cancel its
  // undoing. With times 10, 20 and 30, undoing to 20 leaves Cursor at 1, so undoing to 5 starts at
  // event 0.
  const std::int32_t first_undone =
      ReplayedEvents.Cursor >= 0 ? ReplayedEvents.Cursor
                                 : static_cast<std::int32_t>(ReplayedEvents.Events.size());
  for (std::int32_t i = first_undone - 1; i >= 0; --i) {
    const ReplayedEvent& e = ReplayedEvents.Events[static_cast<std::size_t>(i)];
    if (e.MatchTime < time) break;
    ApplyEvent(e);
    ReplayedEvents.Cursor = i;
  }
  ReplayedEvents.Replaying = 0;
}

void RedoReplayedEvents() {
  if (ReplayedEvents.Cursor < 0) return;
  ReplayedEvents.Replaying = 1;
  // Oldest first, the reverse of the undo, because successive changes may involve the same figure.
  for (std::size_t i = static_cast<std::size_t>(ReplayedEvents.Cursor);
       i < ReplayedEvents.Events.size(); ++i)
    ApplyEvent(ReplayedEvents.Events[i]);
  ReplayedEvents.Cursor = -1;
  ReplayedEvents.Replaying = 0;
}

// Applies nothing: a redo then does nothing, and the next undo starts from the newest event.
void ResetReplayedEventCursor() { ReplayedEvents.Cursor = -1; }
