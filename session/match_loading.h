// Whether a match is being loaded: the match session marks the loading
// before it loads a match and clears it afterwards; while it is marked every
// data file requested advances the loading bar by one step.
#pragma once

#include <cstdint>

struct MatchLoadingBlock {
  std::int32_t MatchLoading = 0;
};
inline MatchLoadingBlock MatchLoadingState;

void BeginMatchLoading();
void EndMatchLoading();
