// The instant replay and the highlights of a match.
#pragma once

#include <cstdint>

// What an instant replay and the highlights' browser share with the frame
// drawing and the replay's overlays. The other two flags of a replay live
// beside the words their readers already had: the replay overlay flag is
// MatchGlobalWords.ReplayInfoShown (set at every replay start), and the
// highlights-playing flag MatchSession.BrowsingHighlights (set while the
// browser runs after the final whistle).
struct HighlightsBlock {
  // 0 none shown; 3 once the highlights after the final whistle were shown.
  std::int32_t HighlightsState = 0;
  // The ring slot the replay started from (-1 before any): the ball's path
  // is traced back no further than it.
  std::int32_t ReplayFirstSlot = -1;
  // Set while one kept highlight plays (PlayHighlight): no highlight is
  // kept of a replay of a highlight.
  std::int32_t HighlightPlaying = 0;
};
inline HighlightsBlock Highlights;

// Begins a replay with the plays and the mode the requester set.
void StartInstantReplay();
// Ends it: the live match back as it stood (the replay's last pass calls it).
void EndInstantReplay();
// The highlights kept during the match, shown after the final whistle.
void BrowseHighlights();
