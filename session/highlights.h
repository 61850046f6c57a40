// The instant replay and the highlights of a match.
#pragma once

#include <cstdint>

struct HighlightsBlock {
  // 0 none shown; 3 once the highlights after the final whistle were shown.
  std::int32_t HighlightsState = 0;
};
inline HighlightsBlock Highlights;

// Begins a replay with the plays and the mode the requester set.
void StartInstantReplay();
// Ends it: the live match back as it stood (the replay's last pass calls it).
void EndInstantReplay();
// The highlights kept during the match, shown after the final whistle.
void BrowseHighlights();
