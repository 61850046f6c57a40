// An instant replay around the ring's playback, the highlights kept of the
// automatic replays, and their browser after the final whistle.
#include "session/highlights.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "host/win32/win32.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/session_words.h"
#include "platform/errors.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "scene/goals.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/precipitation.h"
#include "session/replayed_events.h"

namespace {

void CopyFramesIntoRing(const HighlightRecord& h) {
  std::copy_n(h.Frames.get(), kReplayRingFrames, ReplayRing.Frames);
  ReplayRing.WriteSlot = h.WriteSlot;
  ReplayRing.LastCapturedSlot = h.WriteSlot;
  ReplayRing.OldestSlot = h.OldestSlot;
}

}  // namespace

void HighlightFramesFree::operator()(ReplayFrameWords* frames) const { ExFree(frames); }

// Least forms until the ring plays back: a replay shows nothing (its
// playback ends the plays), so there is no live state to put back and no
// highlight to show.
void StartInstantReplay() {}

void EndInstantReplay() {}

void KeepHighlight() {
  const std::int32_t index = Highlights.NextHighlight;
  if (Highlights.HighlightPlaying || index < 0 || index >= kHighlightLimit ||
      MatchGlobalWords.HighlightCount >= kHighlightLimit)
    return;
  HighlightFrames frames(
      static_cast<ReplayFrameWords*>(ExAlloc(sizeof(ReplayFrameWords) * kReplayRingFrames)));
  if (!frames) return;  // dropped, as if it had never been asked for
  std::memcpy(static_cast<void*>(frames.get()), ReplayRing.Frames, sizeof ReplayRing.Frames);
  HighlightRecord& h = Highlights.Table[index];
  h.Frames = std::move(frames);
  h.MatchTime = Match.MatchClock;
  h.GoalFlag = Match.StoppageTimer != 0 ? 0 : 1;
  h.WriteSlot = ReplayRing.WriteSlot;
  h.OldestSlot = ReplayRing.OldestSlot;
  ++MatchGlobalWords.HighlightCount;
  ++Highlights.NextHighlight;
}

void PlayHighlight(std::int32_t index) {
  if (index < 0 || index >= kHighlightLimit || !Highlights.Table[index].Frames) return;
  const HighlightRecord& h = Highlights.Table[index];
  Highlights.HighlightPlaying = 1;
  MatchLoop.ReplayRequested = 1;
  ReplayState.PlaysLeft = 2;
  if (ReplayState.ReplayMode != kReplayAutomatic)
    ReplayState.PreviousReplayMode = ReplayState.ReplayMode;
  ReplayState.ReplayMode = kReplayAutomatic;
  CopyFramesIntoRing(h);
  RedoReplayedEvents();
  UndoReplayedEventsTo(h.MatchTime);
}

void BrowseHighlights() {}

void FreeHighlights() {
  for (HighlightRecord& h : Highlights.Table) h = HighlightRecord{};
  MatchGlobalWords.HighlightCount = 0;
  Highlights.NextHighlight = 0;
  Highlights.HighlightPlaying = 0;
}
